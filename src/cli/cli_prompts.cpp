#include "cli_prompts.h"

#include "output.h"

namespace corvane::cli {

CliPrompts::CliPrompts(std::vector<VarAnswer> answers) : answers_(std::move(answers)) {}

void CliPrompts::ShowError(const std::string& message) {
    showedError_ = true;
    if (ranOutOfAnswers()) return;
    PrintMessage(message);
}

VariableAnswer CliPrompts::AskVariable(const std::string& snippet) {
    return Answer(model::ShowVariableForm(form_, snippet).state);
}

VariableAnswer CliPrompts::AskReferenceVariable(const std::string& snippet,
                                                const DeclaredNames& declared,
                                                const VariableAnswer& suggested) {
    (void)declared;  // ParseArguments checked every answer before the build
    return Answer(model::ShowVariableFormSuggesting(form_, snippet, suggested).state);
}

VariableAnswer CliPrompts::Answer(model::VariableFormState shown) {
    ++dialogsAsked_;
    form_ = std::move(shown);
    if (ranOutOfAnswers()) return *model::PressCancel(form_).answer;
    const VarAnswer& answer = answers_[dialogsAsked_ - 1];
    if (!answer.typeName.empty()) {
        form_ = model::ClickTypeOption(form_, model::TypeOptionIndex(answer.typeName)).state;
    }
    form_.txtVar = answer.name;
    model::VariableStep step = answer.name == model::kCancelledVariableName
                                   ? model::PressCancel(form_)
                                   : model::PressOk(form_);
    form_ = step.state;
    if (step.answer) return *step.answer;
    // ParseArguments refused every answer OK would refuse; the answer stands as given.
    return {answer.name, VariableTypeNames()[static_cast<std::size_t>(form_.selectedType)]};
}

}  // namespace corvane::cli
