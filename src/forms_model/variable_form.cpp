// The variable dialog's events: showing it for one occurrence, the type options, and
// the answer that OK or Cancel hands back to the build.
#include <corvane/forms_model/variable_form.h>
#include <corvane/vba_names.h>

namespace corvane::model {

namespace {

bool ValidOption(int option) {
    return option >= 0 && option < static_cast<int>(VariableTypeNames().size());
}

VariableAnswer AnswerWith(std::string name, const VariableFormState& state) {
    const int option = ValidOption(state.selectedType) ? state.selectedType : kStringTypeOption;
    return {std::move(name), VariableTypeNames()[static_cast<std::size_t>(option)]};
}

}  // namespace

int TypeOptionIndex(std::string_view typeName) {
    const std::vector<std::string>& names = VariableTypeNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == typeName) return static_cast<int>(i);
    }
    return kNoType;
}

VariableStep ShowVariableForm(VariableFormState state, std::string snippet) {
    state.txtVar.clear();
    state.lblField = ".... " + snippet + " ....";
    return {std::move(state), FocusTarget::VariableName, std::nullopt, std::nullopt};
}

VariableStep ShowVariableFormSuggesting(VariableFormState state, std::string snippet,
                                        const VariableAnswer& suggested) {
    VariableStep step = ShowVariableForm(std::move(state), std::move(snippet));
    step.state.txtVar = suggested.name;
    if (const int option = TypeOptionIndex(suggested.typeName); ValidOption(option)) {
        step.state.selectedType = option;
    }
    return step;
}

VariableStep ClickTypeOption(VariableFormState state, int option) {
    if (ValidOption(option)) state.selectedType = option;
    return {std::move(state), FocusTarget::VariableName, std::nullopt, std::nullopt};
}

VariableStep PressOk(VariableFormState state, const DeclaredNames* declared) {
    std::optional<Refusal> refusal = VariableNameRefusal(state.txtVar);
    if (!refusal && declared) {
        const VariableAnswer candidate = AnswerWith(state.txtVar, state);
        if (auto message = declared->VariableRefusal(candidate.name, candidate.typeName)) {
            refusal = Refusal{std::move(*message), FocusTarget::VariableName};
        }
    }
    if (!refusal) refusal = VbaNameRefusal(state.txtVar, FocusTarget::VariableName);
    if (refusal) {
        const FocusTarget focus = refusal->focus;
        return {std::move(state), focus, std::move(refusal), std::nullopt};
    }
    VariableAnswer answer = AnswerWith(state.txtVar, state);
    return {std::move(state), FocusTarget::Unchanged, std::nullopt, std::move(answer)};
}

VariableStep PressCancel(VariableFormState state) {
    VariableAnswer answer = AnswerWith(std::string(kCancelledVariableName), state);
    return {std::move(state), FocusTarget::Unchanged, std::nullopt, std::move(answer)};
}

std::optional<Refusal> AnswersRefusal(const GenerationOptions& options,
                                      const std::vector<VariableAnswer>& answers) {
    DeclaredNames declared(options);
    VariableFormState form;
    for (const VariableAnswer& answer : answers) {
        if (!answer.typeName.empty()) {
            form = ClickTypeOption(form, TypeOptionIndex(answer.typeName)).state;
        }
        form.txtVar = answer.name;
        const VariableStep step =
            answer.name == kCancelledVariableName ? PressCancel(form) : PressOk(form, &declared);
        if (step.refusal) return step.refusal;
        declared.AddVariable(step.answer->name, step.answer->typeName);
    }
    return std::nullopt;
}

}  // namespace corvane::model
