// The "More Options" window's lists and buttons.
#include <corvane/code_page.h>
#include <corvane/forms_model/more_options_form.h>
#include <corvane/forms_model/setting_words.h>
#include <corvane/module_file.h>
#include <corvane/providers.h>
#include <corvane/vba_names.h>
#include <corvane/wildcards.h>

#include <array>

namespace corvane::model {

MoreOptionsFormState MoreOptionsStartState() { return MoreOptionsFormState{}; }

namespace {

// Turns a setting's word table into list choices, in the table's order. The captions are copied
// into strings, so the choices own their text.
template <class Value>
std::vector<Choice<Value>> ChoicesOf() {
    std::vector<Choice<Value>> choices;
    // Value{} serves only to pick the SettingWords overload by type; which value it holds does not
    // matter.
    for (const SettingWord<Value>& row : SettingWords(Value{})) {
        choices.push_back({row.value, std::string(row.caption)});
    }
    return choices;
}

}  // namespace

std::vector<Choice<ParameterStyle>> ParameterChoices() { return ChoicesOf<ParameterStyle>(); }
std::vector<Choice<Provider>> ProviderChoices() { return ChoicesOf<Provider>(); }
std::vector<Choice<CodePage>> CodePageChoiceList() { return ChoicesOf<CodePage>(); }
std::vector<Choice<Wildcards>> WildcardsChoiceList() { return ChoicesOf<Wildcards>(); }

// Replaces just the settings this window holds and passes the others through, so it can be laid
// over options that already carry the options dialog's values.
GenerationOptions WithMoreOptions(GenerationOptions options, const MoreOptionsFormState& state) {
    options.parameters = state.cboParameters;
    options.localeSafe = state.chkLocaleSafe;
    options.provider = state.cboProvider;
    options.codePage = state.cboCodePage;
    options.moduleName = state.txtModuleName;
    options.wildcards = state.cboWildcards;
    options.references = state.chkReferences;
    return options;
}

std::string_view DatabaseFileFilter(Provider provider) {
    // Jet reads only .mdb files; ACE reads .accdb files as well.
    return ProviderInfoOf(provider).opensAccdb ? "Database Files (*.mdb;*.accdb)|*.mdb;*.accdb"
                                               : "Database Files (*.mdb)|*.mdb";
}

// The checks run from the narrowest to the widest: the module name alone, then the names against
// the code page, then the whole set of options. The first refusal is returned and keeps the window
// open; with none, the caller is told to build.
MoreOptionsOutcome PressMoreOptionsButton(MoreOptionsFormState state,
                                          const GenerationOptions& others,
                                          MoreOptionsButton button) {
    // Cancel comes before every check, so a bad module name cannot hold the window open.
    if (button == MoreOptionsButton::Cancel)
        return {std::move(state), std::nullopt, NextStep::Hide};
    // An empty name is accepted, because PlanModuleSave puts kDefaultModuleName in its place.
    if (std::string problem =
            state.txtModuleName.empty() ? std::string() : ModuleNameProblem(state.txtModuleName);
        !problem.empty()) {
        return {std::move(state), Refusal{std::move(problem), FocusTarget::ModuleName},
                NextStep::Stay};
    }
    // The merged options serve the checks only. The outcome carries just the window's state, so
    // the caller has to merge again for the build.
    const GenerationOptions options = WithMoreOptions(others, state);
    // The names the options dialog gave must fit the code page chosen here.
    if (auto refusal = OptionNamesCodePageRefusal(options)) {
        // The focus stays where it is, since the names at fault were typed in the other dialog.
        return {std::move(state), Refusal{std::move(refusal->message), FocusTarget::Unchanged},
                NextStep::Stay};
    }
    if (std::optional<Refusal> refusal = BuildRefusal(options)) {
        return {std::move(state), std::move(refusal), NextStep::Stay};
    }
    return {std::move(state), std::nullopt, NextStep::BuildThenHide};
}

}  // namespace corvane::model
