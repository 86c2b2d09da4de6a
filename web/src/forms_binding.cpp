// The windows' rules for the page: the options and variable dialogs' states and events,
// straight from the rules model, with every state passed as a plain object. The page
// keeps the states and redraws its controls from each one it gets back.
#include <emscripten/bind.h>

#include <functional>
#include <map>

#include "js_values.h"

namespace corvane::web {
namespace {

namespace m = model;

val Step(const m::OptionsStep& step) {
    val result = val::object();
    result.set("state", ToJs(step.state));
    result.set("focus", FocusName(step.focus));
    return result;
}

val Step(const m::VariableStep& step) {
    val result = val::object();
    result.set("state", ToJs(step.state));
    result.set("focus", FocusName(step.focus));
    result.set("refusal", ToJs(step.refusal));
    if (step.answer) {
        val answer = val::object();
        answer.set("name", step.answer->name);
        answer.set("typeName", step.answer->typeName);
        result.set("answer", answer);
    } else {
        result.set("answer", val::null());
    }
    return result;
}

val OptionsStart() { return ToJs(m::StartState()); }
val OptionsActivate(const val& state) { return Step(m::Activate(ReadOptionsForm(state))); }

// One event of the options dialog, by the name of the model's function; `argument` is
// the option ("Exclude", "ADO", ...), the check box's new value or the list entry.
val OptionsEvent(const val& stateIn, const std::string& event, const val& argument) {
    const m::OptionsFormState state = ReadOptionsForm(stateIn);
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

// Apply (0), Cancel (1) or Browse (2); `moreOptions` is the More Options window's state
// as a build reads it, whose parameters, code page and provider Apply weighs with the
// dialog's settings.
val OptionsPressButton(const val& state, const val& committed, int button, const val& moreOptions) {
    const m::MoreOptionsFormState others = ReadMoreOptionsForm(moreOptions);
    const m::ButtonOutcome outcome = m::PressButton(
        ReadOptionsForm(state), ReadCommitted(committed), static_cast<m::OptionsButton>(button),
        others.cboParameters, others.cboCodePage, others.cboProvider);
    val result = val::object();
    result.set("state", ToJs(outcome.state));
    result.set("committed", ToJs(outcome.committed));
    result.set("refusal", ToJs(outcome.refusal));
    result.set("next", NextStepName(outcome.next));
    return result;
}

val DatabaseFileChosen(const val& committed, const std::string& path) {
    return ToJs(m::DatabaseFileChosen(ReadCommitted(committed), path));
}

val CommittedStart() { return ToJs(m::CommittedValues{}); }

// Every setting of a build, read as the desktop reads them: the dialog's live settings
// with the committed values, and a name never committed taken as the dialog shows it.
val BuildOptions(const val& state, const val& committed) {
    return ToJs(m::BuildSettings(ReadOptionsForm(state), ReadCommitted(committed)));
}

val VariableStart() { return ToJs(m::VariableFormState{}); }
val VariableShow(const val& state, const std::string& snippet) {
    return Step(m::ShowVariableForm(ReadVariableForm(state), snippet));
}
val VariableClickType(const val& state, int option) {
    return Step(m::ClickTypeOption(ReadVariableForm(state), option));
}
val VariablePressOk(const val& state) { return Step(m::PressOk(ReadVariableForm(state))); }
val VariablePressCancel(const val& state) { return Step(m::PressCancel(ReadVariableForm(state))); }
val VariableTypes() { return ToJs(VariableTypeNames()); }

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_forms) {
    using namespace corvane::web;
    emscripten::function("optionsStart", &OptionsStart);
    emscripten::function("optionsActivate", &OptionsActivate);
    emscripten::function("optionsEvent", &OptionsEvent);
    emscripten::function("optionsPressButton", &OptionsPressButton);
    emscripten::function("databaseFileChosen", &DatabaseFileChosen);
    emscripten::function("committedStart", &CommittedStart);
    emscripten::function("buildOptions", &BuildOptions);
    emscripten::function("variableStart", &VariableStart);
    emscripten::function("variableShow", &VariableShow);
    emscripten::function("variableClickType", &VariableClickType);
    emscripten::function("variablePressOk", &VariablePressOk);
    emscripten::function("variablePressCancel", &VariablePressCancel);
    emscripten::function("variableTypes", &VariableTypes);
}
