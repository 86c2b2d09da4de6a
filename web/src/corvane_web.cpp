// The page's entry point into the generator: one call, corvaneBuild(sql, options,
// answers), that the page's worker runs for every build.
//
// The generator asks its questions synchronously while the page's dialogs answer
// later, so a build is replayed: each call hands over the answers the user has given
// so far, and a build that reaches a question without an answer stops there and
// returns the question's snippet. The page asks it and builds again with one more
// answer. The generator is deterministic, so the replayed part asks exactly the same
// questions with exactly the same snippets.
#include <corvane/generator.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace corvane::web {
namespace {

using emscripten::val;

// Thrown by the prompts at the first question without an answer; the generator only
// catches std::bad_alloc, so it passes straight out of the build.
struct Unanswered {
    std::string snippet;
};

class ReplayPrompts : public BuildPrompts {
  public:
    explicit ReplayPrompts(std::vector<VariableAnswer> answers) : answers_(std::move(answers)) {}

    void ShowError(const std::string& message) override { messages.push_back(message); }

    VariableAnswer AskVariable(const std::string& snippet) override {
        if (asked_ == answers_.size()) throw Unanswered{snippet};
        return answers_[asked_++];
    }

    std::vector<std::string> messages;

  private:
    std::vector<VariableAnswer> answers_;
    std::size_t asked_ = 0;
};

struct BoolField {
    const char* name;
    bool GenerationOptions::*field;
};

constexpr std::array kBoolFields{
    BoolField{"errorChecking", &GenerationOptions::errorChecking},
    BoolField{"lineFeed", &GenerationOptions::lineFeed},
    BoolField{"extraSpace", &GenerationOptions::extraSpace},
    BoolField{"connectDatabase", &GenerationOptions::connectDatabase},
    BoolField{"openRecordset", &GenerationOptions::openRecordset},
    BoolField{"loopRecords", &GenerationOptions::loopRecords},
    BoolField{"addNew", &GenerationOptions::addNew},
    BoolField{"edit", &GenerationOptions::edit},
    BoolField{"execute", &GenerationOptions::execute},
    BoolField{"insertVariables", &GenerationOptions::insertVariables},
    BoolField{"dimVariables", &GenerationOptions::dimVariables},
    BoolField{"chooseVariableNames", &GenerationOptions::chooseVariableNames},
};

struct TextField {
    const char* name;
    std::string GenerationOptions::*field;
};

constexpr std::array kTextFields{
    TextField{"procedureName", &GenerationOptions::procedureName},
    TextField{"sqlVariable", &GenerationOptions::sqlVariable},
    TextField{"databasePath", &GenerationOptions::databasePath},
    TextField{"recordsetName", &GenerationOptions::recordsetName},
    TextField{"recordsetType", &GenerationOptions::recordsetType},
};

template <typename Enum, std::size_t N>
bool PickEnum(const std::string& word, const std::array<std::pair<const char*, Enum>, N>& words,
              Enum& field) {
    for (const auto& [name, value] : words) {
        if (word == name) {
            field = value;
            return true;
        }
    }
    return false;
}

constexpr std::array<std::pair<const char*, ProcedureKind>, 3> kProcedureKinds{{
    {"None", ProcedureKind::None},
    {"Procedure", ProcedureKind::Procedure},
    {"Function", ProcedureKind::Function},
}};
constexpr std::array<std::pair<const char*, DataLibrary>, 3> kLibraries{{
    {"None", DataLibrary::None},
    {"ADO", DataLibrary::ADO},
    {"DAO", DataLibrary::DAO},
}};
constexpr std::array<std::pair<const char*, HostKind>, 3> kHosts{{
    {"None", HostKind::None},
    {"VisualBasic", HostKind::VisualBasic},
    {"Access", HostKind::Access},
}};

// Sets one field named as in GenerationOptions; returns an error, empty on success.
std::string SetField(GenerationOptions& options, const std::string& name, const val& value) {
    for (const auto& [fieldName, field] : kBoolFields) {
        if (name != fieldName) continue;
        if (!value.isTrue() && !value.isFalse()) return name + " must be true or false";
        options.*field = value.isTrue();
        return {};
    }
    for (const auto& [fieldName, field] : kTextFields) {
        if (name != fieldName) continue;
        if (!value.isString()) return name + " must be a string";
        options.*field = value.as<std::string>();
        return {};
    }
    const std::string word = value.isString() ? value.as<std::string>() : std::string();
    if (name == "procedureKind") {
        return PickEnum(word, kProcedureKinds, options.procedureKind)
                   ? ""
                   : "procedureKind must be None, Procedure or Function";
    }
    if (name == "dataLibrary") {
        return PickEnum(word, kLibraries, options.dataLibrary)
                   ? ""
                   : "dataLibrary must be None, ADO or DAO";
    }
    if (name == "hostKind") {
        return PickEnum(word, kHosts, options.hostKind)
                   ? ""
                   : "hostKind must be None, VisualBasic or Access";
    }
    return "unknown option " + name;
}

val Result(const char* outcome, const std::string& text, const std::vector<std::string>& messages) {
    val result = val::object();
    result.set("outcome", outcome);
    result.set("text", text);
    val list = val::array();
    for (const auto& message : messages) list.call<void>("push", message);
    result.set("messages", list);
    return result;
}

const char* OutcomeName(BuildOutcome outcome) {
    switch (outcome) {
        case BuildOutcome::Complete: return "Complete";
        case BuildOutcome::Abandoned: return "Abandoned";
        case BuildOutcome::Failed: return "Failed";
    }
    return "Failed";
}

// Returns {outcome, text, messages}; outcome "Question" adds the snippet of the dialog
// to ask next, and "Refused" means the arguments were unusable (messages say why).
val Build(const std::string& sql, const val& optionsIn, const val& answersIn) {
    GenerationOptions options;
    if (!optionsIn.isUndefined() && !optionsIn.isNull()) {
        const val keys = val::global("Object").call<val>("keys", optionsIn);
        const auto count = keys["length"].as<unsigned>();
        for (unsigned i = 0; i < count; ++i) {
            const auto name = keys[i].as<std::string>();
            if (auto error = SetField(options, name, optionsIn[name]); !error.empty()) {
                return Result("Refused", "", {error});
            }
        }
    }
    std::vector<VariableAnswer> answers;
    if (!answersIn.isUndefined() && !answersIn.isNull()) {
        const auto count = answersIn["length"].as<unsigned>();
        for (unsigned i = 0; i < count; ++i) {
            const val answer = answersIn[i];
            if (!answer["name"].isString() || !answer["typeName"].isString()) {
                return Result("Refused", "", {"every answer needs a name and a typeName"});
            }
            answers.push_back({answer["name"].as<std::string>(), answer["typeName"].as<std::string>()});
        }
    }

    ReplayPrompts prompts(std::move(answers));
    Generator generator;
    try {
        const BuildResult& built = generator.BuildCode(sql, options, prompts);
        return Result(OutcomeName(built.outcome), built.text, prompts.messages);
    } catch (const Unanswered& question) {
        val result = Result("Question", "", prompts.messages);
        result.set("snippet", question.snippet);
        return result;
    }
}

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane) {
    emscripten::function("build", &corvane::web::Build);
}
