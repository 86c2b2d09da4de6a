// The page's builds, as its worker runs them. A build is kept between its questions: the
// page shows the variable dialog and hands the answer on, and the build goes on from
// where it stopped (BuildSteps). Answers given ahead (the scripting call) are fed in
// order; when they run out the build ends there, with the question's snippet.
#include <corvane/vba_names.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "js_values.h"

namespace corvane::web {
namespace {

// One build under way: the SQL text's copy on the heap, which the build reads until it
// finishes, and the build itself.
struct KeptBuild {
    void* sql = nullptr;
    std::optional<BuildSteps> steps;

    KeptBuild() = default;
    KeptBuild(const KeptBuild&) = delete;
    KeptBuild& operator=(const KeptBuild&) = delete;
    ~KeptBuild() {
        steps.reset();
        std::free(sql);
    }
};

// Holds the last result, which textBytes views.
Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

// The builds waiting for an answer, by the page's build number.
std::map<int, KeptBuild>& Kept() {
    static std::map<int, KeptBuild> kept;
    return kept;
}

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

val QuestionResult(const VariableQuestion& question) {
    val result = Result("Question", "", {});
    result.set("snippet", question.snippet);
    if (question.suggested) {
        val suggested = val::object();
        suggested.set("name", question.suggested->name);
        suggested.set("typeName", question.suggested->typeName);
        result.set("suggested", suggested);
    }
    return result;
}

bool KnownType(const std::string& name) {
    const std::vector<std::string>& names = VariableTypeNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An answer is {name, typeName}; returns an error, empty on success.
std::string ReadAnswer(const val& answer, VariableAnswer& read) {
    if (!answer["name"].isString() || !answer["typeName"].isString()) {
        return "every answer needs a name and a typeName";
    }
    std::string typeName = answer["typeName"].as<std::string>();
    if (!typeName.empty() && !KnownType(typeName)) {
        return "unknown typeName '" + typeName + "' (one of the variable dialog's types)";
    }
    read = {answer["name"].as<std::string>(), std::move(typeName)};
    return {};
}

std::string ReadAnswers(const val& array, std::vector<VariableAnswer>& answers) {
    if (array.isUndefined() || array.isNull()) return {};
    if (!val::global("Array").call<bool>("isArray", array)) return "answers must be an array";
    const auto count = array["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        VariableAnswer answer;
        if (std::string error = ReadAnswer(array[i], answer); !error.empty()) return error;
        answers.push_back(std::move(answer));
    }
    return {};
}

// The build's next question, or its result once it has finished (the build is then let
// go). With `keep` the build waits for the answer to its question; without, it ends there.
val Continue(int id, bool keep) {
    KeptBuild& build = Kept().at(id);
    if (const VariableQuestion* question = build.steps->NextVariable()) {
        val result = QuestionResult(*question);
        if (!keep) Kept().erase(id);
        return result;
    }
    const BuildResult& built = build.steps->Finish();
    Kept().erase(id);
    std::vector<std::string> messages;
    if (!built.message.empty()) messages.push_back(built.message);
    return Result(OutcomeName(built.outcome), built.text, messages);
}

// Starts build `id` of the UTF-8 text of `length` bytes at `address` (a block of the
// module's heap, which the build frees when it ends) and feeds it `answers`. Returns
// {outcome, textBytes, messages}: outcome Complete, Abandoned or Failed as the generator
// gives it, "Question" with the snippet of the dialog to ask next (and for the variable
// of a query's reference the suggested {name, typeName}), or "Refused" when the
// arguments are unusable or the settings are refused as every build refuses them
// (model::BuildRefusal, then the answers as the variable dialog's OK judges them): the
// message says why, and focus names the control of the refusal. textBytes views the
// generated UTF-8 text on the heap, valid until the next build: a large text is handed
// over without a character-by-character conversion. With `keep`, a build whose answers
// run out waits for buildAnswer(id, ...).
val Start(int id, std::uintptr_t address, std::size_t length, const val& optionsIn,
          const val& answersIn, bool keep) {
    KeptBuild& build = Kept()[id];
    build.sql = reinterpret_cast<void*>(address);
    const std::string_view sql(reinterpret_cast<const char*>(address), length);
    GenerationOptions options;
    std::vector<VariableAnswer> answers;
    std::string error = ReadOptions(optionsIn, options);
    if (error.empty()) error = ReadAnswers(answersIn, answers);
    const auto refuse = [&](val result) {
        Kept().erase(id);
        return result;
    };
    if (!error.empty()) return refuse(Result("Refused", "", {error}));
    options = WithNamesFilledIn(std::move(options));
    if (const std::optional<model::Refusal> refusal = model::BuildRefusal(options)) {
        val result = Result("Refused", "", {refusal->message});
        result.set("focus", FocusName(refusal->focus));
        return refuse(result);
    }
    // Answers given ahead are checked as the command line checks its own.
    if (const std::optional<model::Refusal> refusal = model::AnswersRefusal(options, answers)) {
        return refuse(Result("Refused", "", {refusal->message}));
    }
    build.steps = TheGenerator().Start(sql, options);
    for (VariableAnswer& answer : answers) {
        if (!build.steps->NextVariable()) break;
        build.steps->Answer(std::move(answer));
    }
    return Continue(id, keep);
}

// Answers the question build `id` waits on and goes on to its next question or its
// result. With `checked` (the dialog's OK), a name the procedure cannot declare is
// refused first: outcome "NameRefused" with the message, and the question stays.
val Answer(int id, const val& answerIn, bool checked) {
    const auto found = Kept().find(id);
    if (found == Kept().end() || !found->second.steps) {
        return Result("Refused", "", {"no build waits for an answer"});
    }
    BuildSteps& steps = *found->second.steps;
    const VariableQuestion* question = steps.NextVariable();
    VariableAnswer answer;
    if (std::string error = ReadAnswer(answerIn, answer); !error.empty() || !question) {
        return Result("Refused", "", {error.empty() ? "no question waits for an answer" : error});
    }
    if (checked && question->declared) {
        if (auto refusal = question->declared->VariableRefusal(answer.name, answer.typeName)) {
            return Result("NameRefused", "", {std::move(*refusal)});
        }
    }
    steps.Answer(std::move(answer));
    return Continue(id, true);
}

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_build) {
    emscripten::function("buildStart", &corvane::web::Start);
    emscripten::function("buildAnswer", &corvane::web::Answer);
}
