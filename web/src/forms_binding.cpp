// The variable dialog's rules for the page, straight from the rules model, its state
// passed as a plain object: one dialog lasts for one build, which the page's worker runs
// (the windows that last for the page's run are the Session's: session_binding.cpp).
#include <emscripten/bind.h>

#include "js_values.h"

namespace corvane::web {
namespace {

namespace m = model;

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

val VariableStart() { return ToJs(m::VariableFormState{}); }
val VariableShow(const val& state, const std::string& snippet) {
    return Step(m::ShowVariableForm(ReadVariableForm(state), snippet));
}
val VariableShowSuggesting(const val& state, const std::string& snippet, const val& suggested) {
    return Step(m::ShowVariableFormSuggesting(
        ReadVariableForm(state), snippet,
        {suggested["name"].as<std::string>(), suggested["typeName"].as<std::string>()}));
}
val VariableClickType(const val& state, int option) {
    return Step(m::ClickTypeOption(ReadVariableForm(state), option));
}
val VariablePressOk(const val& state) { return Step(m::PressOk(ReadVariableForm(state))); }
val VariablePressCancel(const val& state) { return Step(m::PressCancel(ReadVariableForm(state))); }
val VariableTypes() { return ToJs(VariableTypeNames()); }
// A box's text goes to the rules only when it is Unicode text (a JavaScript string may
// hold a surrogate without its partner, which no UTF-8 can carry).
std::string InvalidTextMessage(const std::string& objectName, int character) {
    return m::InvalidBoxTextMessage(objectName, static_cast<std::size_t>(character));
}

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_forms) {
    using namespace corvane::web;
    emscripten::function("variableStart", &VariableStart);
    emscripten::function("variableShow", &VariableShow);
    emscripten::function("variableShowSuggesting", &VariableShowSuggesting);
    emscripten::function("variableClickType", &VariableClickType);
    emscripten::function("variablePressOk", &VariablePressOk);
    emscripten::function("variablePressCancel", &VariablePressCancel);
    emscripten::function("variableTypes", &VariableTypes);
    emscripten::function("invalidTextMessage", &InvalidTextMessage);
}
