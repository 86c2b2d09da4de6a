// The "More Options" window's lists and buttons.
#include <corvane/code_page.h>
#include <corvane/forms_model/more_options_form.h>
#include <corvane/module_file.h>
#include <corvane/providers.h>
#include <corvane/vba_names.h>
#include <corvane/wildcards.h>

#include <array>

namespace corvane::model {

namespace {

struct CodePageLook {
    CodePage page;
    std::string_view caption;
};

// How the code-page list shows each choice: the number and the script it serves.
constexpr std::array<CodePageLook, 11> kCodePageLooks = {{
    {CodePage::None, "None (any character)"},
    {CodePage::Ascii, "ASCII"},
    {CodePage::Windows1250, "1250 Central European"},
    {CodePage::Windows1251, "1251 Cyrillic"},
    {CodePage::Windows1252, "1252 Western European"},
    {CodePage::Windows1253, "1253 Greek"},
    {CodePage::Windows1254, "1254 Turkish"},
    {CodePage::Windows1255, "1255 Hebrew"},
    {CodePage::Windows1256, "1256 Arabic"},
    {CodePage::Windows1257, "1257 Baltic"},
    {CodePage::Windows1258, "1258 Vietnamese"},
}};

}  // namespace

MoreOptionsFormState MoreOptionsStartState() { return MoreOptionsFormState{}; }

std::vector<Choice<ParameterStyle>> ParameterChoices() {
    return {{ParameterStyle::None, "None (values joined into the SQL)"},
            {ParameterStyle::DAO, "DAO QueryDef parameters"},
            {ParameterStyle::ADO, "ADO Command parameters"}};
}

std::vector<Choice<Provider>> ProviderChoices() {
    std::vector<Choice<Provider>> choices;
    for (const ProviderInfo& info : Providers()) {
        choices.push_back({info.provider, std::string(info.caption)});
    }
    return choices;
}

std::vector<Choice<CodePage>> CodePageChoiceList() {
    std::vector<Choice<CodePage>> choices;
    for (CodePage page : CodePageChoices()) {
        for (const CodePageLook& look : kCodePageLooks) {
            if (look.page == page) choices.push_back({page, std::string(look.caption)});
        }
    }
    return choices;
}

std::vector<Choice<Wildcards>> WildcardsChoiceList() {
    std::vector<Choice<Wildcards>> choices;
    for (const WildcardsInfo& info : WildcardsChoices()) {
        choices.push_back({info.wildcards, std::string(info.caption)});
    }
    return choices;
}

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
    return ProviderInfoOf(provider).browseFilter;
}

MoreOptionsOutcome PressMoreOptionsButton(MoreOptionsFormState state,
                                          const GenerationOptions& others,
                                          MoreOptionsButton button) {
    if (button == MoreOptionsButton::Cancel)
        return {std::move(state), std::nullopt, NextStep::Hide};
    if (std::string problem =
            state.txtModuleName.empty() ? std::string() : ModuleNameProblem(state.txtModuleName);
        !problem.empty()) {
        return {std::move(state), Refusal{std::move(problem), FocusTarget::ModuleName},
                NextStep::Stay};
    }
    const GenerationOptions options = WithMoreOptions(others, state);
    // The names the options dialog gave must fit the code page chosen here.
    if (auto refusal = OptionNamesCodePageRefusal(options)) {
        return {std::move(state), Refusal{std::move(refusal->message), FocusTarget::Unchanged},
                NextStep::Stay};
    }
    if (std::optional<Refusal> refusal = BuildRefusal(options)) {
        return {std::move(state), std::move(refusal), NextStep::Stay};
    }
    return {std::move(state), std::nullopt, NextStep::BuildThenHide};
}

}  // namespace corvane::model
