// The variable dialog (frmVar) as a plain value: the name box, the snippet label and the
// selected type option, with its OK and Cancel checks. One value lasts for one build, so
// the type option stays as the last answer left it; each build starts at "String".
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"

namespace corvane {
class DeclaredNames;
}

namespace corvane::model {

// Index of "String" among VariableTypeNames(), the option selected at creation.
inline constexpr int kStringTypeOption = 1;
// The name handed back by Cancel and the close box.
inline constexpr std::string_view kCancelledVariableName = "Var";

struct VariableFormState {
    std::string txtVar;
    std::string lblField;                  // ".... " the question's snippet " ...."
    int selectedType = kStringTypeOption;  // index into VariableTypeNames()

    bool operator==(const VariableFormState&) const = default;
};

// The option index of a type name (exact spelling), or kNoType.
inline constexpr int kNoType = -1;
int TypeOptionIndex(std::string_view typeName);

struct VariableStep {
    VariableFormState state;
    FocusTarget focus = FocusTarget::Unchanged;
    std::optional<Refusal> refusal;        // OK refused: the dialog stays open
    std::optional<VariableAnswer> answer;  // set when the dialog is hidden with an answer
};

// The dialog is shown for one occurrence: the name box is emptied, the snippet (the
// question's text before the placeholder) shown between ".... " and " ....", and the
// name box takes the focus; the type option stays.
VariableStep ShowVariableForm(VariableFormState state, std::string snippet);
// The same for the variable of a query's reference to a form, a TempVar or a declared
// parameter: the name box holds the suggested name and its type option is selected.
VariableStep ShowVariableFormSuggesting(VariableFormState state, std::string snippet,
                                        const VariableAnswer& suggested);
// A click on a type option selects it and sends the focus back to the name box.
VariableStep ClickTypeOption(VariableFormState state, int option);
// OK (cmd(0), also Enter): the name checks, then the typed name and the selected type.
// With `declared` (the names the procedure declares so far), a name it already holds as
// something else is refused too; without it, only the name's own rules are checked.
VariableStep PressOk(VariableFormState state, const DeclaredNames* declared = nullptr);
// Cancel (cmd(1)) and the window's close box: "Var" and the selected type.
VariableStep PressCancel(VariableFormState state);

// Answers given ahead of a build (the command line's --var, the page's scripting call),
// each put through the dialog as the build would ask it: its type option clicked (an
// empty type name keeps the previous one), the name typed, then OK, or Cancel for the
// name "Var". The first refusal, or none; `options` as the build writes them.
std::optional<Refusal> AnswersRefusal(const GenerationOptions& options,
                                      const std::vector<VariableAnswer>& answers);

}  // namespace corvane::model
