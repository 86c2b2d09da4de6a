// Shared helpers of the generator tests: a scripted stand-in for the user and a golden
// comparison of generated text.
#pragma once

#include <corvane/generator.h>
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

#include "crlf_text.h"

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

// Builds `sql` with `options` and answers, checks the build completes without a message
// and gives the same text when repeated, and returns the text. A failed check names the
// caller's file and line.
inline std::string BuildText(std::string_view sql, const GenerationOptions& options,
                             std::vector<VariableAnswer> answers = {},
                             std::source_location caller = std::source_location::current()) {
    const ::testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()),
                                       "built here");
    Generator generator;
    ScriptedPrompts prompts(answers);
    BuildResult result = generator.BuildCode(sql, options, prompts);
    EXPECT_EQ(result.outcome, BuildOutcome::Complete) << result.message;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    ScriptedPrompts again(answers);
    EXPECT_EQ(generator.BuildCode(sql, options, again).text, result.text) << "not stable";
    return result.text;
}

// Checks that `sql` built with `options` (and the dialog's answers) gives `expected` byte
// for byte, CR LF included, and gives it again when built a second time. A failure names
// the caller's file and line.
inline void ExpectGolden(std::string_view sql, const GenerationOptions& options,
                         std::string_view expected, std::vector<VariableAnswer> answers = {},
                         std::source_location caller = std::source_location::current()) {
    const std::string text = BuildText(sql, options, std::move(answers), caller);
    EXPECT_EQ(text, expected) << "golden text of the build at " << caller.file_name() << ":"
                              << caller.line();
}

}  // namespace corvane::testing
