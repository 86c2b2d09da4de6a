// The main window's toolbar and pointer rules.
#include <corvane/forms_model/controls.h>
#include <corvane/forms_model/main_form.h>

#include <string>

namespace corvane::model {

namespace {

// The control's name in the control tables is built from the enumerator's number, so a button of
// value 2 is looked up as "cmd(2)". Renumbering MainButton would change which control is found.
std::string ButtonName(MainButton button) {
    return "cmd(" + std::to_string(static_cast<int>(button)) + ")";
}

}  // namespace

MainFormState MainStartState() { return MainFormState{}; }

MainStep PressMainButton(MainFormState state, MainButton button, bool outputEmpty,
                         bool pointerOnButton) {
    // Cleared before the pointer rule below, because PointerOverButton returns early while this
    // flag is set.
    state.hoverSuppressed = false;
    // The pointer that clicked rests on the button: its tip replaces any earlier one.
    if (pointerOnButton) state = PointerOverButton(std::move(state), button);
    switch (button) {
        case MainButton::Options:
            state.lblStatusShown = false;
            return {std::move(state), MainAction::ShowOptions, FocusTarget::Unchanged};
        case MainButton::Copy:
            // Only a copy that was made is reported: an empty box leaves the clipboard alone.
            state.lblStatusShown = !outputEmpty;
            // Set only after the pointer rule has run, so the Copy button's own tip still appears.
            // From then on PointerOverButton changes nothing until another button press clears the
            // flag.
            state.hoverSuppressed = true;
            return {std::move(state), MainAction::CopyAll, FocusTarget::OutputBox};
        case MainButton::Clear:
            state.lblStatusShown = false;
            state.outputEdited = false;
            return {std::move(state), MainAction::ClearUndoably, FocusTarget::SqlBox};
        case MainButton::Build:
            state.lblStatusShown = false;
            return {std::move(state), MainAction::Build, FocusTarget::OutputBox};
        case MainButton::Help:
            return {std::move(state), MainAction::ShowHelp, FocusTarget::Unchanged};
        case MainButton::Close:
            // Leaves the switch for the shared return below, which ends the program.
            break;
    }
    return {std::move(state), MainAction::End, FocusTarget::Unchanged};
}

MainFormState PointerOverButton(MainFormState state, MainButton button) {
    if (state.hoverSuppressed) return state;
    state.litButton = static_cast<int>(button);
    state.lblTip = " " + std::string(MainButtonTag(button));
    state.lblTipShown = true;
    return state;
}

// hoverSuppressed is left alone, so moving off the button after a copy does not bring the tips
// back.
MainFormState PointerOverBackground(MainFormState state) {
    state.litButton = kNoButton;
    state.lblTipShown = false;
    return state;
}

MainFormState ShowMainForm(MainFormState state) { return PointerOverBackground(std::move(state)); }

MainFormState EditOutput(MainFormState state) {
    state.outputEdited = true;
    return state;
}

// Text put there by the program counts as unedited, which lets AsksBeforeQuitting pass over it.
MainFormState ReplaceOutput(MainFormState state) {
    state.outputEdited = false;
    return state;
}

QuitQuestion QuitQuestionBox() {
    return {Control("frmSql", "frmSql").caption,
            "Discard the query and the generated code and quit?"};
}

// Any SQL is worth a question, but output only if the user edited it and some is left. With the
// SQL box empty, untouched generated code is dropped without asking.
bool AsksBeforeQuitting(const MainFormState& state, bool sqlEmpty, bool outputEmpty) {
    return !sqlEmpty || (state.outputEdited && !outputEmpty);
}

std::string_view MainButtonTag(MainButton button) {
    return Control("frmSql", ButtonName(button)).tag;
}

std::string_view MainButtonTooltip(MainButton button) {
    return Control("frmSql", ButtonName(button)).tooltip;
}

}  // namespace corvane::model
