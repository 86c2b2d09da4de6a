#include "cli_prompts.h"

#include "output.h"

namespace corvane::cli {

CliPrompts::CliPrompts(std::vector<VarAnswer> answers) : answers_(std::move(answers)) {}

void CliPrompts::ShowError(const std::string& message) {
    showedError_ = true;
    if (ranOutOfAnswers()) return;
    PrintMessage(message);
}

VariableAnswer CliPrompts::AskVariable(const std::string&) {
    ++dialogsAsked_;
    if (ranOutOfAnswers()) return {std::string(kCancelledVariableName), selectedType_};
    const VarAnswer& answer = answers_[dialogsAsked_ - 1];
    if (!answer.typeName.empty()) selectedType_ = answer.typeName;
    return {answer.name, selectedType_};
}

}  // namespace corvane::cli
