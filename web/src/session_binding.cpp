// The page's one Session: the program's state for the page's run lives here, in the
// module on the page's main thread, and every event of the windows goes to it. The
// page's scripts forward gestures (with what the user typed or toggled without a rule)
// and draw the states they get back; they keep no state of their own.
#include <corvane/forms_model/forms_model.h>
#include <emscripten/bind.h>

#include <functional>
#include <map>

#include "js_values.h"

namespace corvane::web {
namespace {

namespace m = model;

m::Session& TheSession() {
    static m::Session session;
    return session;
}

// ---- the main window ---------------------------------------------------------------------

const char* ActionName(m::MainAction action) {
    switch (action) {
        case m::MainAction::ShowOptions:
            return "ShowOptions";
        case m::MainAction::CopyAll:
            return "CopyAll";
        case m::MainAction::ClearUndoably:
            return "ClearUndoably";
        case m::MainAction::Build:
            return "Build";
        case m::MainAction::ShowHelp:
            return "ShowHelp";
        case m::MainAction::End:
            break;
    }
    return "End";
}

val MainStateToJs(const m::MainFormState& state) {
    val object = val::object();
    object.set("lblStatusShown", state.lblStatusShown);
    object.set("lblStatus", std::string(m::kInClipboard));
    object.set("litButton", state.litButton);
    object.set("lblTip", state.lblTip);
    object.set("lblTipShown", state.lblTipShown);
    object.set("hoverSuppressed", state.hoverSuppressed);
    object.set("outputEdited", state.outputEdited);
    return object;
}

val MainState() { return MainStateToJs(TheSession().mainForm()); }

m::MainButton Button(int index) {
    return index >= 0 && index < m::kMainButtonCount ? static_cast<m::MainButton>(index)
                                                     : m::MainButton::Build;
}

// A toolbar button, 0 to 5: {state, action, focus}.
val MainPressButton(int button, bool outputEmpty, bool pointerOnButton) {
    const m::MainStep step =
        TheSession().PressMainButton(Button(button), outputEmpty, pointerOnButton);
    val result = val::object();
    result.set("state", MainStateToJs(step.state));
    result.set("action", ActionName(step.action));
    result.set("focus", FocusName(step.focus));
    return result;
}

val MainStore(m::MainFormState state) {
    TheSession().mainForm() = std::move(state);
    return MainStateToJs(TheSession().mainForm());
}
val MainPointerOverButton(int button) {
    return MainStore(m::PointerOverButton(TheSession().mainForm(), Button(button)));
}
val MainPointerOverBackground() {
    return MainStore(m::PointerOverBackground(TheSession().mainForm()));
}
val MainEditOutput() { return MainStore(m::EditOutput(TheSession().mainForm())); }
val MainReplaceOutput() { return MainStore(m::ReplaceOutput(TheSession().mainForm())); }
// Whether ending the program (EXIT, leaving the page) would drop typed work, and so asks.
bool MainAsksBeforeQuitting(bool sqlEmpty, bool outputEmpty) {
    return TheSession().AsksBeforeQuitting(sqlEmpty, outputEmpty);
}
// The question asked first: {title, text}.
val MainQuitQuestion() {
    const m::QuitQuestion question = m::QuitQuestionBox();
    val result = val::object();
    result.set("title", std::string(question.title));
    result.set("text", std::string(question.text));
    return result;
}

// ---- the options dialog -----------------------------------------------------------------

bool OptionsLoaded() { return TheSession().optionsFormLoaded(); }
val OptionsState() { return ToJs(TheSession().optionsForm()); }

// What the user changed without a rule (typing, a keyboard toggle) goes into the state.
void OptionsInput(const val& state) { TheSession().optionsForm() = ReadOptionsForm(state); }

val Step(const m::OptionsStep& step) {
    TheSession().optionsForm() = step.state;
    val result = val::object();
    result.set("state", ToJs(step.state));
    result.set("focus", FocusName(step.focus));
    return result;
}

val OptionsActivate() { return Step(m::Activate(TheSession().optionsForm())); }

// One event of the options dialog, by the name of the model's function; `argument` is
// the option ("Exclude", "ADO", ...), the check box's new value or the list entry.
val OptionsEvent(const std::string& event, const val& argument) {
    const m::OptionsFormState& state = TheSession().optionsForm();
    using Rule = std::function<m::OptionsStep(const m::OptionsFormState&, const val&)>;
    static const std::map<std::string, Rule> rules = {
        {"ClickWrapperOption",
         [](const auto& s, const val& a) {
             const auto word = a.as<std::string>();
             const m::WrapperOption option = word == "Procedure"  ? m::WrapperOption::Procedure
                                             : word == "Function" ? m::WrapperOption::Function
                                                                  : m::WrapperOption::Exclude;
             return m::ClickWrapperOption(s, option);
         }},
        {"ClickLibraryOption",
         [](const auto& s, const val& a) {
             return m::ClickLibraryOption(
                 s, a.as<std::string>() == "ADO" ? DataLibrary::ADO : DataLibrary::DAO);
         }},
        {"ReleaseOpenRecordset",
         [](const auto& s, const val& a) { return m::ReleaseOpenRecordset(s, a.as<bool>()); }},
        {"ReleaseExecute",
         [](const auto& s, const val& a) { return m::ReleaseExecute(s, a.as<bool>()); }},
        {"ReleaseAddNew",
         [](const auto& s, const val& a) { return m::ReleaseAddNew(s, a.as<bool>()); }},
        {"ReleaseEdit",
         [](const auto& s, const val& a) { return m::ReleaseEdit(s, a.as<bool>()); }},
        {"LeaveAddNew", [](const auto& s, const val&) { return m::LeaveAddNew(s); }},
        {"LeaveEdit", [](const auto& s, const val&) { return m::LeaveEdit(s); }},
        {"ClickRecordsetType",
         [](const auto& s, const val& a) { return m::ClickRecordsetType(s, a.as<int>()); }},
        {"ClickInsertVariables",
         [](const auto& s, const val& a) { return m::ClickInsertVariables(s, a.as<bool>()); }},
    };
    const auto rule = rules.find(event);
    if (rule == rules.end()) return Step(m::OptionsStep{state});
    return Step(rule->second(state, argument));
}

// Apply (0), Cancel (1) or Browse (2), with the More Options window's settings as the
// session holds them: {state, refusal, next, filter} (filter: Browse's dialog).
val OptionsPressButton(int button) {
    m::Session& session = TheSession();
    const m::ButtonOutcome outcome =
        session.PressOptionsButton(static_cast<m::OptionsButton>(button));
    val result = val::object();
    result.set("state", ToJs(outcome.state));
    result.set("refusal", ToJs(outcome.refusal));
    result.set("next", NextStepName(outcome.next));
    result.set("filter", std::string(m::DatabaseFileFilter(session.ReadOptions().provider)));
    return result;
}

void DatabaseFileChosen(const std::string& path) {
    TheSession().committed() = m::DatabaseFileChosen(TheSession().committed(), path);
}

// The close box: the dialog is discarded; its next use starts from the start state.
void CloseOptions() { TheSession().CloseOptionsForm(); }

// ---- More Options ---------------------------------------------------------------------

bool MoreOptionsLoaded() { return TheSession().moreOptionsFormLoaded(); }
val MoreOptionsState() { return ToJs(TheSession().moreOptionsForm()); }
void MoreOptionsInput(const val& state) {
    TheSession().moreOptionsForm() = ReadMoreOptionsForm(state);
}

// Apply (0) or Cancel (1): {state, refusal, next}.
val MoreOptionsPressButton(int button) {
    const m::MoreOptionsOutcome outcome =
        TheSession().PressMoreOptionsButton(static_cast<m::MoreOptionsButton>(button));
    val result = val::object();
    result.set("state", ToJs(outcome.state));
    result.set("refusal", ToJs(outcome.refusal));
    result.set("next", NextStepName(outcome.next));
    return result;
}

void CloseMoreOptions() { TheSession().CloseMoreOptionsForm(); }

// Every setting of a build as the session reads them (GenerationOptions fields).
val ReadSessionOptions() { return ToJs(TheSession().ReadOptions()); }

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_session) {
    using namespace corvane::web;
    emscripten::function("sessionMainState", &MainState);
    emscripten::function("sessionMainPressButton", &MainPressButton);
    emscripten::function("sessionMainPointerOverButton", &MainPointerOverButton);
    emscripten::function("sessionMainPointerOverBackground", &MainPointerOverBackground);
    emscripten::function("sessionMainEditOutput", &MainEditOutput);
    emscripten::function("sessionMainReplaceOutput", &MainReplaceOutput);
    emscripten::function("sessionMainAsksBeforeQuitting", &MainAsksBeforeQuitting);
    emscripten::function("sessionMainQuitQuestion", &MainQuitQuestion);
    emscripten::function("sessionOptionsLoaded", &OptionsLoaded);
    emscripten::function("sessionOptionsState", &OptionsState);
    emscripten::function("sessionOptionsInput", &OptionsInput);
    emscripten::function("sessionOptionsActivate", &OptionsActivate);
    emscripten::function("sessionOptionsEvent", &OptionsEvent);
    emscripten::function("sessionPressOptionsButton", &OptionsPressButton);
    emscripten::function("sessionDatabaseFileChosen", &DatabaseFileChosen);
    emscripten::function("sessionCloseOptions", &CloseOptions);
    emscripten::function("sessionMoreOptionsLoaded", &MoreOptionsLoaded);
    emscripten::function("sessionMoreOptionsState", &MoreOptionsState);
    emscripten::function("sessionMoreOptionsInput", &MoreOptionsInput);
    emscripten::function("sessionPressMoreOptionsButton", &MoreOptionsPressButton);
    emscripten::function("sessionCloseMoreOptions", &CloseMoreOptions);
    emscripten::function("sessionReadOptions", &ReadSessionOptions);
}
