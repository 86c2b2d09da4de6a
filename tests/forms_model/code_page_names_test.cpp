// Names the chosen code page cannot hold: the options dialog's Apply, the More Options
// window's Apply and the variable dialog's OK refuse them with the generator's message.
#include <corvane/code_page.h>
#include <corvane/vba_names.h>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::Shown;

const std::string kLodz =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA";  // Łódź: Ł and ź are not in 1252

OptionsFormState ProcedureNamed(const std::string& name) {
    OptionsFormState state = ClickWrapperOption(Shown(), WrapperOption::Procedure).state;
    state.txtProcFunction.text = name;
    return state;
}

TEST(CodePageNames, TheOptionsDialogsApplyRefusesANameThePageCannotHold) {
    const OptionsFormState state = ProcedureNamed(kLodz);
    const ButtonOutcome refused = PressButton(state, {}, OptionsButton::Apply, ParameterStyle::None,
                                              CodePage::Windows1252, Provider::Jet351);
    EXPECT_EQ(refused.next, NextStep::Stay);
    EXPECT_EQ(refused.refusal, (Refusal{*CodePageNameRefusal(kLodz, CodePage::Windows1252),
                                        FocusTarget::ProcedureName}));
    EXPECT_EQ(refused.state, state);
    for (CodePage page : {CodePage::Windows1250, CodePage::None}) {
        EXPECT_EQ(PressButton(state, {}, OptionsButton::Apply, ParameterStyle::None, page,
                              Provider::Jet351)
                      .next,
                  NextStep::BuildThenHide);
    }
}

TEST(CodePageNames, TheMoreOptionsApplyRefusesAPageTheNamesDoNotFit) {
    GenerationOptions others;
    others.procedureKind = ProcedureKind::Procedure;
    others.procedureName = "P";
    others.sqlVariable = kLodz;
    MoreOptionsFormState state = MoreOptionsStartState();
    state.cboCodePage = CodePage::Windows1252;
    const MoreOptionsOutcome refused =
        PressMoreOptionsButton(state, others, MoreOptionsButton::Apply);
    EXPECT_EQ(refused.next, NextStep::Stay);
    EXPECT_EQ(refused.refusal, (Refusal{*CodePageNameRefusal(kLodz, CodePage::Windows1252),
                                        FocusTarget::Unchanged}));
    state.cboCodePage = CodePage::Windows1250;
    EXPECT_EQ(PressMoreOptionsButton(state, others, MoreOptionsButton::Apply).next,
              NextStep::BuildThenHide);
}

TEST(CodePageNames, TheVariableDialogsOkRefusesANameThePageCannotHold) {
    GenerationOptions options;
    options.codePage = CodePage::Ascii;
    const DeclaredNames declared(options);
    VariableFormState form = ShowVariableForm({}, "....").state;
    form.txtVar =
        "Stra\xC3\x9F"
        "e";
    const VariableStep step = PressOk(form, &declared);
    ASSERT_TRUE(step.refusal);
    EXPECT_EQ(step.refusal->message, *CodePageNameRefusal(form.txtVar, CodePage::Ascii));
    EXPECT_EQ(step.focus, FocusTarget::VariableName);
    EXPECT_FALSE(step.answer);
    form.txtVar = "Strasse";
    EXPECT_TRUE(PressOk(form, &declared).answer);
}

}  // namespace
}  // namespace corvane::model
