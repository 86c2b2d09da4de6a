#include "cli_request.h"

#include <corvane/forms_model/forms_model.h>
#include <corvane/module_file.h>
#include <corvane/vba_names.h>

#include "cli_options.h"

namespace corvane::cli {
namespace {

// The command line's own refusal: an explicitly empty --recordset-name.
constexpr std::string_view kNoRecordsetName = "You must enter a Recordset Name";

const CliOption* FindOption(std::string_view name) {
    for (const auto& option : CliOptions()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Fills in the names the dialog proposes, and checks every name the way the dialogs
// check them before they let a build start: the dialogs' own refusals first, then the
// names VBA would reject or that the procedure declares twice.
std::string Finish(CliRequest& request, const ParseNotes& notes) {
    GenerationOptions& options = request.options;
    if (notes.wrapperFlags > 1) return "--procedure and --function exclude each other";
    if (options.procedureKind != ProcedureKind::None) {
        if (auto refusal = model::ProcedureNameRefusal(options.procedureName)) {
            return refusal->message;
        }
    }
    if (notes.recordsetNameGiven && options.recordsetName.empty()) {
        return std::string(kNoRecordsetName);
    }
    request.writeModule = notes.moduleGiven;
    if (request.writeModule) {
        if (std::string problem = ModuleNameProblem(options.moduleName); !problem.empty()) {
            return problem;
        }
    }
    // What every build is refused for: names VBA rejects, parameters that cannot work.
    // A rewrite writes no procedure and makes its own query definitions and commands.
    options = WithNamesFilledIn(options);
    if (request.action == CliAction::Rewrite) return {};
    if (auto refusal = model::BuildRefusal(options)) return refusal->message;
    // Each answer goes through the variable dialog's OK as the build would ask it.
    std::vector<VariableAnswer> answers;
    for (const VarAnswer& answer : request.varAnswers) {
        answers.push_back({answer.name, answer.typeName});
    }
    if (auto refusal = model::AnswersRefusal(options, answers)) return refusal->message;
    return {};
}

// Applies the flag at args[i] (and its value, which may be the next argument).
std::string ApplyFlag(const std::vector<std::string>& args, std::size_t& i, CliRequest& request,
                      ParseNotes& notes) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) return "unknown option: " + arg;
    const auto equals = arg.find('=');
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    const CliOption* option = FindOption(name);
    if (option == nullptr) return "unknown option: --" + name;

    std::string value;
    if (equals != std::string::npos) {
        if (option->valueName.empty()) return "option --" + name + " takes no value";
        value = arg.substr(equals + 1);
    } else if (!option->valueName.empty()) {
        if (i + 1 == args.size()) return "option --" + name + " needs a value";
        value = args[++i];
    }
    return option->apply(value, request, notes);
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& args) {
    CliRequest request;
    ParseNotes notes;
    bool haveInput = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.rfind("-", 0) != 0) {
            if (haveInput) return {std::nullopt, "more than one input file: " + arg};
            request.inputPath = arg;
            haveInput = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--to-sql") {
            request.action = CliAction::ToSql;
        } else if (arg == "--rewrite") {
            request.action = CliAction::Rewrite;
        } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
            // -o FILE, --output FILE or --output=FILE
            const auto equals = arg.find('=');
            if (equals != std::string::npos) {
                request.outputPath = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                request.outputPath = args[++i];
            } else {
                request.outputPath.clear();
            }
            if (request.outputPath.empty())
                return {std::nullopt, "option --output needs a file name"};
        } else if (arg == "--help" || arg == "-h" || arg == "--version") {
            CliRequest shown;
            shown.action = arg == "--version" ? CliAction::Version : CliAction::Help;
            return {std::move(shown), {}};
        } else if (std::string error = ApplyFlag(args, i, request, notes); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    if (std::string error = Finish(request, notes); !error.empty()) return {std::nullopt, error};
    return {std::move(request), {}};
}

}  // namespace corvane::cli
