// The build's message box and variable dialog, answered from the command line.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <cstddef>
#include <string>
#include <vector>

#include "cli_request.h"

namespace corvane::cli {

// Messages go to standard error. The i-th variable dialog takes the i-th --var answer,
// given to the variable dialog's model as a user would: the type option (which stays as
// the last answer set it, starting at "String"), the name, then OK. Once the answers run out the
// build is moot (the tool refuses it), so further dialogs are cancelled and further messages kept
// quiet.
class CliPrompts : public BuildPrompts {
  public:
    explicit CliPrompts(std::vector<VarAnswer> answers);

    void ShowError(const std::string& message) override;
    VariableAnswer AskVariable(const std::string& snippet) override;
    // A reference's dialog opens with the suggested name and type: an answer without a
    // type keeps the suggested one.
    VariableAnswer AskReferenceVariable(const std::string& snippet, const DeclaredNames& declared,
                                        const VariableAnswer& suggested) override;

    bool ranOutOfAnswers() const { return dialogsAsked_ > answers_.size(); }
    std::size_t answerCount() const { return answers_.size(); }
    bool showedError() const { return showedError_; }

  private:
    // The answer to the dialog shown as `shown`.
    VariableAnswer Answer(model::VariableFormState shown);

    std::vector<VarAnswer> answers_;
    std::size_t dialogsAsked_ = 0;
    model::VariableFormState form_;
    bool showedError_ = false;
};

}  // namespace corvane::cli
