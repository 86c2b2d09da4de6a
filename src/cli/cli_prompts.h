// The build's variable dialogs, answered from the command line.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli_request.h"

namespace corvane::cli {

// The i-th variable dialog takes the i-th --var answer, given to the variable dialog's
// model as a user would: the type option (which stays as the last answer set it, starting
// at "String"), the name, then OK. A reference's dialog opens with the suggested name and
// type: an answer without a type keeps the suggested one.
class CliAnswers {
  public:
    explicit CliAnswers(std::vector<VarAnswer> answers);

    // The answer to `question`; nullopt once the answers have run out.
    std::optional<VariableAnswer> Answer(const VariableQuestion& question);

    std::size_t answerCount() const { return answers_.size(); }

  private:
    std::vector<VarAnswer> answers_;
    std::size_t dialogsAsked_ = 0;
    model::VariableFormState form_;
};

}  // namespace corvane::cli
