// What a build asks of the user, answered by the windows: error messages through the
// program's message box, variable names through the variable dialog.
#pragma once

#include <corvane/generator.h>

namespace corvane::ui {

class Program;

class WindowPrompts : public BuildPrompts {
  public:
    explicit WindowPrompts(Program& program) : program_(program) {}

    void ShowError(const std::string& message) override;
    VariableAnswer AskVariable(const std::string& snippet) override;
    VariableAnswer AskNewVariable(const std::string& snippet,
                                  const DeclaredNames& declared) override;
    VariableAnswer AskReferenceVariable(const std::string& snippet, const DeclaredNames& declared,
                                        const VariableAnswer& suggested) override;

  private:
    Program& program_;
};

}  // namespace corvane::ui
