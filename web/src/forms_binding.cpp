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
    emscripten::function("variableStart", &VariableStart);
    emscripten::function("variableShow", &VariableShow);
    emscripten::function("variableClickType", &VariableClickType);
    emscripten::function("variablePressOk", &VariablePressOk);
    emscripten::function("variablePressCancel", &VariablePressCancel);
    emscripten::function("variableTypes", &VariableTypes);
}
