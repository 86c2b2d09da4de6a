// The main window's rules for the page: its toolbar's buttons and the pointer over it,
// straight from the rules model, the state passed as a plain object as in
// forms_binding.cpp; and the windows' control tables the page's markup was written from.
#include <corvane/forms_model/controls.h>
#include <corvane/forms_model/main_form.h>
#include <emscripten/bind.h>

#include "js_values.h"

namespace corvane::web {
namespace {

namespace m = model;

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

val ToJs(const m::MainFormState& state) {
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

m::MainFormState ReadMainForm(const val& object) {
    m::MainFormState state;
    state.lblStatusShown = object["lblStatusShown"].as<bool>();
    state.litButton = object["litButton"].as<int>();
    state.lblTip = object["lblTip"].as<std::string>();
    state.lblTipShown = object["lblTipShown"].as<bool>();
    state.hoverSuppressed = object["hoverSuppressed"].as<bool>();
    state.outputEdited = object["outputEdited"].as<bool>();
    return state;
}

val MainStart() { return ToJs(m::MainStartState()); }

m::MainButton Button(int index) {
    return index >= 0 && index < m::kMainButtonCount ? static_cast<m::MainButton>(index)
                                                     : m::MainButton::Build;
}

// Button 0 to 5: {state, action, focus}.
val MainPressButton(const val& state, int button, bool outputEmpty, bool pointerOnButton) {
    const m::MainStep step =
        m::PressMainButton(ReadMainForm(state), Button(button), outputEmpty, pointerOnButton);
    val result = val::object();
    result.set("state", ToJs(step.state));
    result.set("action", ActionName(step.action));
    result.set("focus", FocusName(step.focus));
    return result;
}

val MainPointerOverButton(const val& state, int button) {
    return ToJs(m::PointerOverButton(ReadMainForm(state), Button(button)));
}
val MainPointerOverBackground(const val& state) {
    return ToJs(m::PointerOverBackground(ReadMainForm(state)));
}
val MainShow(const val& state) { return ToJs(m::ShowMainForm(ReadMainForm(state))); }
val MainEditOutput(const val& state) { return ToJs(m::EditOutput(ReadMainForm(state))); }
val MainReplaceOutput(const val& state) { return ToJs(m::ReplaceOutput(ReadMainForm(state))); }

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_main_form) {
    using namespace corvane::web;
    emscripten::function("mainStart", &MainStart);
    emscripten::function("mainPressButton", &MainPressButton);
    emscripten::function("mainPointerOverButton", &MainPointerOverButton);
    emscripten::function("mainPointerOverBackground", &MainPointerOverBackground);
    emscripten::function("mainShow", &MainShow);
    emscripten::function("mainEditOutput", &MainEditOutput);
    emscripten::function("mainReplaceOutput", &MainReplaceOutput);
}
