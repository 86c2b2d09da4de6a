// Conversions between the generator's and the rules model's values and the plain
// JavaScript objects the page works with. Enumerations travel as their C++ names
// ("Procedure", "ADO", "VisualBasic", "LightGrey", ...), fields under their C++ names.
#pragma once

#include <corvane/forms_model/forms_model.h>
#include <corvane/generator.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace corvane::web {

using emscripten::val;

// Sets every field `object` names; returns an error for an unknown name or a value of
// the wrong kind, empty on success.
std::string ReadOptions(const val& object, GenerationOptions& options);
val ToJs(const GenerationOptions& options);

val ToJs(const model::OptionsFormState& state);
model::OptionsFormState ReadOptionsForm(const val& object);
val ToJs(const model::CommittedValues& committed);
model::CommittedValues ReadCommitted(const val& object);
val ToJs(const model::MoreOptionsFormState& state);
model::MoreOptionsFormState ReadMoreOptionsForm(const val& object);
val ToJs(const model::CodeToSqlFormState& state);
model::CodeToSqlFormState ReadCodeToSqlForm(const val& object);
// The words the settings travel as: "None", "DAO", "Jet351", "Windows1252", ...
const char* ParameterStyleWord(ParameterStyle style);
const char* ProviderWord(Provider provider);
const char* CodePageWord(CodePage page);
// The wildcard sets travel as their setting's names: "access", "ansi".
const char* WildcardsWord(Wildcards wildcards);
// The provider a word names; Jet351 for any other value.
Provider ReadProvider(const val& word);
val ToJs(const model::VariableFormState& state);
model::VariableFormState ReadVariableForm(const val& object);
// null when there is no refusal.
val ToJs(const std::optional<model::Refusal>& refusal);
std::string FocusName(model::FocusTarget target);
// "Stay", "BuildThenHide", "Hide" or "AskForDatabaseFile".
const char* NextStepName(model::NextStep next);

val ToJs(const std::vector<std::string>& texts);
std::vector<std::string> ReadStrings(const val& array);

}  // namespace corvane::web
