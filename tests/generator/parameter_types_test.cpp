// The parameter type of every variable type the variable dialog offers.
#include "parameter_types.h"

#include <corvane/generator.h>
#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

TEST(ParameterTypes, OneRowForEveryVariableTypeInDialogOrder) {
    const auto& names = VariableTypeNames();
    ASSERT_EQ(ParameterTypes().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(ParameterTypes()[i].variableType, names[i]);
        const ParameterType* type = ParameterTypeOf(names[i]);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type, &ParameterTypes()[i]);
        EXPECT_FALSE(type->jetType.empty());
        EXPECT_TRUE(type->adoType.starts_with("ad"));
    }
}

TEST(ParameterTypes, LookupFoldsCaseAndKnowsOnlyTheTen) {
    const ParameterType* text = ParameterTypeOf("sTRING");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->jetType, "Text (255)");
    EXPECT_EQ(text->adoType, "adVarWChar");
    EXPECT_EQ(text->adoSize, 255) << "text needs a size; the other types have a fixed one";
    ASSERT_NE(ParameterTypeOf("date"), nullptr);
    EXPECT_EQ(ParameterTypeOf("date")->adoSize, 0);
    for (const char* unknown : {"", "Str", "Strings", "Object", "String ", "Ｓtring"}) {
        EXPECT_EQ(ParameterTypeOf(unknown), nullptr) << unknown;
    }
}

}  // namespace
}  // namespace corvane::testing
