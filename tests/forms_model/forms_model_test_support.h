// States the rule tests start from, a way to write the state a rule should leave as the
// state before it with a few fields changed, and readable failure output.
#pragma once

#include <corvane/forms_model/forms_model.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace corvane::model {

// gtest prints these on a mismatch, one field per control.
void PrintTo(const TextBoxState& box, std::ostream* out);
void PrintTo(const ListBoxState& list, std::ostream* out);
void PrintTo(const OptionsFormState& state, std::ostream* out);
void PrintTo(const VariableFormState& state, std::ostream* out);
void PrintTo(const CommittedValues& committed, std::ostream* out);
void PrintTo(const Refusal& refusal, std::ostream* out);

namespace testing {

// `state` with `change` applied: the expected result of a rule, spelled as what it alters.
template <class State, class Change>
State With(State state, Change change) {
    change(state);
    return state;
}

// The dialog as the user first sees it: created, then activated.
inline OptionsFormState Shown() { return Activate(StartState()).state; }

// Shown, with the library chosen and Open Recordset checked by the mouse.
inline OptionsFormState OpenRecordset(DataLibrary library) {
    OptionsFormState state = Shown();
    if (library != DataLibrary::None) state = ClickLibraryOption(state, library).state;
    return ReleaseOpenRecordset(state, true).state;
}

}  // namespace testing
}  // namespace corvane::model
