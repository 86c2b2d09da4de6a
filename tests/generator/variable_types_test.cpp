// The one table of variable types: the dialog's names, the parameters' types and which
// values go through Str$.
#include <corvane/generator.h>
#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// The two tables are tied by position: row i carries the dialog's i-th name, and looking that name
// up must return the address of that very row, not an equal copy elsewhere. The sizes are asserted
// first because the loop indexes one table by the other's length.
TEST(VariableTypes, OneRowForEveryVariableTypeInDialogOrder) {
    const auto& names = VariableTypeNames();
    ASSERT_EQ(VariableTypes().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(VariableTypes()[i].name, names[i]);
        const VariableType* type = VariableTypeOf(names[i]);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type, &VariableTypes()[i]);
        EXPECT_FALSE(type->jetType.empty());
        EXPECT_TRUE(type->adoType.starts_with("ad"));
        EXPECT_EQ(type->viaStr,
                  names[i] == "Single" || names[i] == "Double" || names[i] == "Currency")
            << "only decimal numbers need Str$ to be written alike in every locale";
    }
}

// The lookup ignores case, so sTRING finds the String row, but otherwise wants the whole name: a
// prefix, a plural, a trailing space or a full-width first letter gives a null pointer.
TEST(VariableTypes, LookupFoldsCaseAndKnowsOnlyTheTen) {
    const VariableType* text = VariableTypeOf("sTRING");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->jetType, "Text (255)");
    EXPECT_EQ(text->adoType, "adVarWChar");
    EXPECT_EQ(text->adoSize, 255) << "text needs a size; the other types have a fixed one";
    ASSERT_NE(VariableTypeOf("date"), nullptr);
    EXPECT_EQ(VariableTypeOf("date")->adoSize, 0);
    for (const char* unknown : {"", "Str", "Strings", "Object", "String ", "Ｓtring"}) {
        EXPECT_EQ(VariableTypeOf(unknown), nullptr) << unknown;
    }
}

}  // namespace
}  // namespace corvane::testing
