#include "cli_prompts.h"

namespace corvane::cli {

CliAnswers::CliAnswers(std::vector<VarAnswer> answers) : answers_(std::move(answers)) {}

std::optional<VariableAnswer> CliAnswers::Answer(const VariableQuestion& question) {
    if (dialogsAsked_ == answers_.size()) return std::nullopt;
    // ParseArguments checked every answer before the build.
    form_ =
        question.suggested
            ? model::ShowVariableFormSuggesting(form_, question.snippet, *question.suggested).state
            : model::ShowVariableForm(form_, question.snippet).state;
    const VarAnswer& answer = answers_[dialogsAsked_++];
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
    return VariableAnswer{answer.name,
                          VariableTypeNames()[static_cast<std::size_t>(form_.selectedType)]};
}

}  // namespace corvane::cli
