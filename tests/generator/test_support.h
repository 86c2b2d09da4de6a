// Shared helpers of the generator tests: a scripted stand-in for the user and a golden
// comparison of generated text.
#pragma once

#include <corvane/generator.h>
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::testing {

// Answers the variable dialog from a script and records every message and snippet.
class ScriptedPrompts : public BuildPrompts {
  public:
    ScriptedPrompts() = default;
    explicit ScriptedPrompts(std::vector<VariableAnswer> answers)
        : answers_(answers.begin(), answers.end()) {}

    void ShowError(const std::string& message) override { messages.push_back(message); }

    VariableAnswer AskVariable(const std::string& snippet) override {
        snippets.push_back(snippet);
        if (answers_.empty()) return {"Var", "String"};
        VariableAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::vector<std::string> snippets;

  private:
    std::deque<VariableAnswer> answers_;
};

// Lines joined with CR LF after each one, the last included.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::string WithCrLf(std::initializer_list<std::string> lines) { return CrLfLines(lines); }

// Builds `sql` with `options` and answers, checks the build completes without a message
// and gives the same text when repeated, and returns the text.
inline std::string BuildText(std::string_view sql, const GenerationOptions& options,
                             std::vector<VariableAnswer> answers = {}) {
    Generator generator;
    ScriptedPrompts prompts(answers);
    BuildResult result = generator.BuildCode(sql, options, prompts);
    EXPECT_EQ(result.outcome, BuildOutcome::Complete) << result.message;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    ScriptedPrompts again(answers);
    EXPECT_EQ(generator.BuildCode(sql, options, again).text, result.text) << "not stable";
    return result.text;
}

}  // namespace corvane::testing
