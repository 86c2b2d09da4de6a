// The main window's toolbar and pointer rules: what each button leaves and asks the view
// to do, the highlight and tip under the pointer, and their suppression after a Copy.
#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::With;

const MainFormState kLitAfterCopy = With(MainStartState(), [](auto& s) {
    s.lblStatusShown = true;
    s.hoverSuppressed = true;
    s.outputEdited = true;
});

TEST(MainForm, EachButtonLeavesTheStateAndSaysWhatFollows) {
    const struct {
        const char* what;
        MainButton button;
        bool outputEmpty;
        MainAction action;
        FocusTarget focus;
        MainFormState after;
    } cases[] = {
        {"Options hides the status", MainButton::Options, false, MainAction::ShowOptions,
         FocusTarget::Unchanged,
         With(kLitAfterCopy,
              [](auto& s) {
                  s.lblStatusShown = false;
                  s.hoverSuppressed = false;
              })},
        {"Copy of text reports it and suppresses hovering", MainButton::Copy, false,
         MainAction::CopyAll, FocusTarget::OutputBox, kLitAfterCopy},
        {"Copy of an empty box reports nothing", MainButton::Copy, true, MainAction::CopyAll,
         FocusTarget::OutputBox, With(kLitAfterCopy, [](auto& s) { s.lblStatusShown = false; })},
        {"Clear empties both boxes, undoably", MainButton::Clear, false, MainAction::ClearUndoably,
         FocusTarget::SqlBox, MainStartState()},
        {"Build hides the status", MainButton::Build, false, MainAction::Build,
         FocusTarget::OutputBox,
         With(kLitAfterCopy,
              [](auto& s) {
                  s.lblStatusShown = false;
                  s.hoverSuppressed = false;
              })},
        {"Help", MainButton::Help, false, MainAction::ShowHelp, FocusTarget::Unchanged,
         With(kLitAfterCopy, [](auto& s) { s.hoverSuppressed = false; })},
        {"EXIT ends the program", MainButton::Close, false, MainAction::End, FocusTarget::Unchanged,
         With(kLitAfterCopy, [](auto& s) { s.hoverSuppressed = false; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MainStep step = PressMainButton(kLitAfterCopy, c.button, c.outputEmpty, false);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.focus, c.focus);
        EXPECT_EQ(step.state, c.after);
    }
}

TEST(MainForm, ThePointerLightsAButtonAndShowsItsTagButNeverAfterACopy) {
    const MainFormState lit = PointerOverButton(MainStartState(), MainButton::Build);
    EXPECT_EQ(lit.litButton, 3);
    EXPECT_EQ(lit.lblTip, " Build formatted SQL code");
    EXPECT_TRUE(lit.lblTipShown);
    // The tip line is hidden; its text stays until the next tip replaces it.
    for (const MainFormState& reset : {PointerOverBackground(lit), ShowMainForm(lit)}) {
        EXPECT_EQ(reset,
                  With(MainStartState(), [](auto& s) { s.lblTip = " Build formatted SQL code"; }));
    }

    const MainFormState copied = PressMainButton(lit, MainButton::Copy, false, true).state;
    EXPECT_EQ(copied.lblTip, " Copy generated SQL code to clipboard") << "the click lights it";
    EXPECT_EQ(PointerOverButton(copied, MainButton::Clear), copied);
    // The next click ends the suppression, and lights the button clicked.
    const MainFormState cleared = PressMainButton(copied, MainButton::Clear, false, true).state;
    EXPECT_FALSE(cleared.hoverSuppressed);
    EXPECT_EQ(cleared.lblTip, " Clear both text boxes");
    EXPECT_EQ(PointerOverButton(cleared, MainButton::Help).litButton, 4);
}

TEST(MainForm, CopyTakesTheBoxsTextOnlyOnceTheUserEditedIt) {
    const MainFormState edited = EditOutput(MainStartState());
    EXPECT_TRUE(edited.outputEdited);
    EXPECT_FALSE(ReplaceOutput(edited).outputEdited);
    EXPECT_EQ(MainButtonTooltip(MainButton::Close), "Close the Application.");
    EXPECT_EQ(MainButtonTooltip(MainButton::Options), "");
}

TEST(MainForm, QuittingAsksFirstOnlyWhenABoxHoldsTypedWork) {
    const MainFormState edited = EditOutput(MainStartState());
    const struct {
        const char* what;
        MainFormState state;
        bool sqlEmpty;
        bool outputEmpty;
        bool asks;
    } cases[] = {
        {"nothing typed", MainStartState(), true, true, false},
        {"a query", MainStartState(), false, true, true},
        {"a query and its output as built", MainStartState(), false, false, true},
        {"output as built, the query deleted", MainStartState(), true, false, false},
        {"output edited, the query deleted", edited, true, false, true},
        {"output edited away to nothing", edited, true, true, false},
        {"output edited, then a Clear",
         PressMainButton(edited, MainButton::Clear, false, false).state, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AsksBeforeQuitting(c.state, c.sqlEmpty, c.outputEmpty), c.asks);
    }
    EXPECT_EQ(QuitQuestionBox().title, "Corvane");
    EXPECT_EQ(QuitQuestionBox().text, "Discard the query and the generated code and quit?");
}

}  // namespace
}  // namespace corvane::model
