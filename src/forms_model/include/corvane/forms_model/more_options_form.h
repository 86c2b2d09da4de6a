// The "More Options" window as a plain value: the settings beyond the options dialog
// (parameters, locale-safe literals, provider, code page, module name, wildcards,
// references as variables), the choices each list offers, and its two buttons. Like the
// options dialog's controls, these are live settings: every build reads them as they
// stand (Session::ReadOptions).
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "options_form.h"

namespace corvane::model {

// The name a module gets while the name box is empty, as the VBA editor names its first
// one (an empty SQL variable box likewise means "sSQL").
inline constexpr std::string_view kDefaultModuleName = "Module1";

// Fields are named after the controls they model.
struct MoreOptionsFormState {
    ParameterStyle cboParameters = ParameterStyle::None;
    bool chkLocaleSafe = false;
    Provider cboProvider = Provider::Jet351;
    CodePage cboCodePage = CodePage::None;
    std::string txtModuleName;  // empty: kDefaultModuleName
    Wildcards cboWildcards = Wildcards::Access;
    bool chkReferences = false;

    bool operator==(const MoreOptionsFormState&) const = default;
};

// The window as created, and as its close box leaves it for the next use: every new
// setting off, so a build gives today's text.
MoreOptionsFormState MoreOptionsStartState();

// One entry of a drop-down list: the value and the caption the list shows.
template <class Value>
struct Choice {
    Value value;
    std::string caption;
};

// The entries of the four lists, in the order shown; the first is the start value.
std::vector<Choice<ParameterStyle>> ParameterChoices();
std::vector<Choice<Provider>> ProviderChoices();
std::vector<Choice<CodePage>> CodePageChoiceList();
std::vector<Choice<Wildcards>> WildcardsChoiceList();

// `options` with the window's settings in it.
GenerationOptions WithMoreOptions(GenerationOptions options, const MoreOptionsFormState& state);

// The two push buttons cmd(0) and cmd(1).
enum class MoreOptionsButton { Apply = 0, Cancel = 1 };

struct MoreOptionsOutcome {
    MoreOptionsFormState state;
    std::optional<Refusal> refusal;  // set exactly when next is Stay
    NextStep next = NextStep::Stay;  // Stay, BuildThenHide (Apply) or Hide (Cancel)
};

// Apply checks the module name (when one is typed), then what every build checks
// (BuildRefusal) with the options dialog's settings (`others`: Session::ReadOptions() as
// it stands), then whether the provider opens the database file, then builds and hides;
// Cancel hides. A refusal leaves the state unchanged.
MoreOptionsOutcome PressMoreOptionsButton(MoreOptionsFormState state,
                                          const GenerationOptions& others,
                                          MoreOptionsButton button);

}  // namespace corvane::model
