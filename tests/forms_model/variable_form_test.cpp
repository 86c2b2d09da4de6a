// The variable dialog: what showing it resets, OK's checks, the answers of OK and
// Cancel, and the type option carried from one answer to the next.
#include <corvane/vba_names.h>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::With;

VariableFormState Typed(std::string name, int type = kStringTypeOption) {
    return {std::move(name), "sSQL = sSQL & \"WHERE a = \"", type};
}

TEST(VariableForm, ShowingEmptiesTheNameBoxAndKeepsTheType) {
    EXPECT_EQ(VariableFormState{}.selectedType, kStringTypeOption);
    EXPECT_EQ(VariableTypeNames()[kStringTypeOption], "String");

    const VariableFormState before = Typed("leftOver", TypeOptionIndex("Long"));
    const std::string snippet = "WHERE a = \r\n  AND b = ";
    const VariableStep step = ShowVariableForm(before, snippet);
    EXPECT_EQ(step.state,
              (VariableFormState{"", ".... " + snippet + " ....", TypeOptionIndex("Long")}));
    EXPECT_EQ(step.focus, FocusTarget::VariableName);
    EXPECT_EQ(step.answer, std::nullopt);
}

TEST(VariableForm, AReferencesDialogOpensWithTheSuggestedNameAndType) {
    const VariableFormState before = Typed("leftOver", TypeOptionIndex("Long"));
    const VariableStep step = ShowVariableFormSuggesting(before, "WHERE d >= ", {"dFrom", "Date"});
    EXPECT_EQ(step.state,
              (VariableFormState{"dFrom", ".... WHERE d >=  ....", TypeOptionIndex("Date")}));
    EXPECT_EQ(step.focus, FocusTarget::VariableName);
    const std::optional<VariableAnswer> answer = PressOk(step.state).answer;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name + " As " + answer->typeName, "dFrom As Date");
    // A type that is none of the ten leaves the option as it was.
    EXPECT_EQ(ShowVariableFormSuggesting(before, "x", {"v", "Decimal"}).state.selectedType,
              TypeOptionIndex("Long"));
}

TEST(VariableForm, OkRefusesAnEmptyOrSpacedNameAndKeepsTheDialog) {
    const struct {
        const char* name;
        const char* message;
    } names[] = {
        {"", "You must enter a variable name.."},
        {" ", "No spaces allowed in variable name.."},
        {" lead", "No spaces allowed in variable name.."},
        {"trail ", "No spaces allowed in variable name.."},
        {"in side", "No spaces allowed in variable name.."},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        const VariableStep step = PressOk(Typed(n.name, 4));
        EXPECT_EQ(step.refusal, (Refusal{n.message, FocusTarget::VariableName}));
        EXPECT_EQ(step.focus, FocusTarget::VariableName);
        EXPECT_EQ(step.answer, std::nullopt);
        EXPECT_EQ(step.state, Typed(n.name, 4));
    }
}

TEST(VariableForm, OkAndCancelAnswerWithTheSelectedType) {
    const struct {
        const char* name;
        VariableFormState state;
        bool ok;
        VariableAnswer answer;
    } cases[] = {
        {"OK takes the name as typed", Typed("lngID", 4), true, {"lngID", "Long"}},
        {"letters outside ASCII are letters",
         Typed("Stra\xC3\x9F"
               "e",
               0),
         true,
         {"Stra\xC3\x9F"
          "e",
          "Variant"}},
        {"Cancel gives Var", Typed("typed", 9), false, {"Var", "Date"}},
        {"Cancel with an empty box", Typed(""), false, {"Var", "String"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VariableStep step = c.ok ? PressOk(c.state) : PressCancel(c.state);
        ASSERT_TRUE(step.answer.has_value());
        EXPECT_EQ(step.answer->name, c.answer.name);
        EXPECT_EQ(step.answer->typeName, c.answer.typeName);
        EXPECT_EQ(step.refusal, std::nullopt);
        EXPECT_EQ(step.state, c.state);
    }
}

TEST(VariableForm, OkRefusesNamesVbaWouldReject) {
    for (const char* name : {"1st.Name", "a\tb", "Date"}) {
        SCOPED_TRACE(name);
        const VariableStep step = PressOk(Typed(name));
        EXPECT_FALSE(step.answer.has_value());
        ASSERT_TRUE(step.refusal.has_value());
        EXPECT_EQ(step.refusal->message, NameRefusal(name).value_or(""));
    }
}

TEST(VariableForm, TypeOptionsSelectAndGiveTheNameBoxTheFocusBack) {
    for (int option = 0; option < static_cast<int>(VariableTypeNames().size()); ++option) {
        const VariableStep step = ClickTypeOption(Typed("x"), option);
        EXPECT_EQ(step.state, Typed("x", option));
        EXPECT_EQ(step.focus, FocusTarget::VariableName);
        EXPECT_EQ(TypeOptionIndex(VariableTypeNames()[static_cast<std::size_t>(option)]), option);
    }
    // Nothing outside the ten options is selectable; type names are matched exactly.
    for (int option : {-1, 10})
        EXPECT_EQ(ClickTypeOption(Typed("x", 3), option).state, Typed("x", 3));
    for (const char* name : {"", "string", "Str", "Object"}) {
        EXPECT_EQ(TypeOptionIndex(name), kNoType);
    }
}

TEST(VariableForm, ATypeStaysAsTheLastAnswerLeftIt) {
    // Three occurrences in one build: pick Long and OK, Cancel, then OK again.
    VariableFormState form;
    form = ShowVariableForm(form, "first").state;
    form = ClickTypeOption(form, TypeOptionIndex("Long")).state;
    form.txtVar = "lngA";
    VariableStep step = PressOk(form);
    EXPECT_EQ(step.answer->typeName, "Long");

    form = ShowVariableForm(step.state, "second").state;
    EXPECT_EQ(form.txtVar, "");
    step = PressCancel(form);
    EXPECT_EQ(step.answer->name, "Var");
    EXPECT_EQ(step.answer->typeName, "Long");

    form = ShowVariableForm(step.state, "third").state;
    form.txtVar = "lngC";
    EXPECT_EQ(PressOk(form).answer->typeName, "Long");
}

}  // namespace
}  // namespace corvane::model

namespace corvane::model {
namespace {

// Told the names the procedure declares, OK refuses a name it holds as something else;
// the same variable of the same type again is accepted.
TEST(VariableForm, OkWithTheDeclaredNamesRefusesARepeat) {
    GenerationOptions options;
    DeclaredNames declared(options);
    declared.AddVariable("sCity", "String");
    const struct {
        const char* name;
        int type;
        bool refused;
    } cases[] = {
        {"SSQL", kStringTypeOption, true},
        {"sCity", kStringTypeOption, false},
        {"scity", TypeOptionIndex("Long"), true},
        {"nQty", TypeOptionIndex("Long"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VariableFormState form = ClickTypeOption(ShowVariableForm({}, "....").state, c.type).state;
        form.txtVar = c.name;
        const VariableStep step = PressOk(form, &declared);
        EXPECT_EQ(step.refusal.has_value(), c.refused);
        EXPECT_EQ(step.answer.has_value(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(step.focus, FocusTarget::VariableName);
        }
        // Without them, only the name's own rules count.
        EXPECT_TRUE(PressOk(form).answer);
    }
}

}  // namespace
}  // namespace corvane::model
