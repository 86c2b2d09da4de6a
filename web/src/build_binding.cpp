// build(sql, options, answers): one build, as the page's worker runs it.
//
// The generator asks its questions synchronously while the page's dialogs answer later,
// so a build is replayed: each call hands over the answers the user has given so far,
// and a build that reaches a question without an answer stops there and returns the
// question's snippet. The page asks it and builds again with one more answer. The
// generator is deterministic, so the replayed part asks the same questions with the
// same snippets.
#include <corvane/vba_names.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "js_values.h"

namespace corvane::web {
namespace {

// Thrown at the first question without an answer; the generator only catches
// std::bad_alloc, so it passes straight out of the build.
struct Unanswered {
    std::string snippet;
};

// Thrown when the answer being checked names a variable the procedure cannot declare.
struct NameRefused {
    std::string message;
};

class ReplayPrompts : public BuildPrompts {
  public:
    ReplayPrompts(std::vector<VariableAnswer> answers, bool checkLastAnswer)
        : answers_(std::move(answers)), checkLastAnswer_(checkLastAnswer) {}

    void ShowError(const std::string& message) override { messages.push_back(message); }

    VariableAnswer AskVariable(const std::string& snippet) override {
        if (asked_ == answers_.size()) throw Unanswered{snippet};
        return answers_[asked_++];
    }

    // The answer just given in the dialog (the last one) is checked against the names
    // the procedure declares so far, as the dialog's OK does on the desktop.
    VariableAnswer AskNewVariable(const std::string& snippet,
                                  const DeclaredNames& declared) override {
        VariableAnswer answer = AskVariable(snippet);
        if (checkLastAnswer_ && asked_ == answers_.size()) {
            if (auto refusal = declared.VariableRefusal(answer.name, answer.typeName)) {
                throw NameRefused{std::move(*refusal)};
            }
        }
        return answer;
    }

    std::vector<std::string> messages;

  private:
    std::vector<VariableAnswer> answers_;
    bool checkLastAnswer_;
    std::size_t asked_ = 0;
};

const char* OutcomeName(BuildOutcome outcome) {
    switch (outcome) {
        case BuildOutcome::Complete:
            return "Complete";
        case BuildOutcome::Abandoned:
            return "Abandoned";
        case BuildOutcome::Failed:
            break;
    }
    return "Failed";
}

val Result(const char* outcome, std::string_view text, const std::vector<std::string>& messages) {
    val result = val::object();
    result.set("outcome", outcome);
    result.set("textBytes", val(emscripten::typed_memory_view(
                                text.size(), reinterpret_cast<const std::uint8_t*>(text.data()))));
    result.set("messages", ToJs(messages));
    return result;
}

bool KnownType(const std::string& name) {
    const std::vector<std::string>& names = VariableTypeNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each answer is {name, typeName}; returns an error, empty on success.
std::string ReadAnswers(const val& array, std::vector<VariableAnswer>& answers) {
    if (array.isUndefined() || array.isNull()) return {};
    if (!val::global("Array").call<bool>("isArray", array)) return "answers must be an array";
    const auto count = array["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        const val answer = array[i];
        if (!answer["name"].isString() || !answer["typeName"].isString()) {
            return "every answer needs a name and a typeName";
        }
        std::string typeName = answer["typeName"].as<std::string>();
        if (!typeName.empty() && !KnownType(typeName)) {
            return "unknown typeName '" + typeName + "' (one of the variable dialog's types)";
        }
        answers.push_back({answer["name"].as<std::string>(), std::move(typeName)});
    }
    return {};
}

// Builds the UTF-8 text of `length` bytes at `address` (the caller's copy on the heap).
// Returns {outcome, textBytes, messages}: outcome Complete, Abandoned or Failed as the
// generator gives it, "Question" with the snippet of the dialog to ask next, or
// "Refused" when the arguments are unusable or the settings are refused as every build
// refuses them (model::BuildRefusal, then the answers as the variable dialog's OK judges
// them): the message says why, and focus names the control of the refusal. textBytes views the
// generated UTF-8 text on the heap, valid until the next build: a large text is handed
// over without a character-by-character conversion. With `checkLastAnswer`, the last
// answer is the one just given in the dialog: outcome "NameRefused" with the message
// says the procedure cannot declare it.
val Build(std::uintptr_t address, std::size_t length, const val& optionsIn, const val& answersIn,
          bool checkLastAnswer) {
    const std::string_view sql(reinterpret_cast<const char*>(address), length);
    GenerationOptions options;
    std::vector<VariableAnswer> answers;
    std::string error = ReadOptions(optionsIn, options);
    if (error.empty()) error = ReadAnswers(answersIn, answers);
    if (!error.empty()) return Result("Refused", "", {error});
    options = WithNamesFilledIn(std::move(options));
    if (const std::optional<model::Refusal> refusal = model::BuildRefusal(options)) {
        val result = Result("Refused", "", {refusal->message});
        result.set("focus", FocusName(refusal->focus));
        return result;
    }
    // The answers the dialogs already took are checked as the command line checks its
    // own; the one just typed is the dialog's to refuse (NameRefused below).
    std::vector<VariableAnswer> earlier = answers;
    if (checkLastAnswer && !earlier.empty()) earlier.pop_back();
    if (const std::optional<model::Refusal> refusal = model::AnswersRefusal(options, earlier)) {
        return Result("Refused", "", {refusal->message});
    }

    ReplayPrompts prompts(std::move(answers), checkLastAnswer);
    // Holds the last result, which textBytes views.
    static Generator generator;
    try {
        const BuildResult& built = generator.BuildCode(sql, options, prompts);
        return Result(OutcomeName(built.outcome), built.text, prompts.messages);
    } catch (const Unanswered& question) {
        val result = Result("Question", "", prompts.messages);
        result.set("snippet", question.snippet);
        return result;
    } catch (const NameRefused& refused) {
        return Result("NameRefused", "", {refused.message});
    }
}

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_build) { emscripten::function("buildBytes", &corvane::web::Build); }
