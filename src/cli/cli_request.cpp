#include "cli_request.h"

#include <corvane/forms_model/checks.h>
#include <corvane/module_file.h>
#include <corvane/vba_names.h>

#include "cli_options.h"

namespace corvane::cli {
namespace {

// The dialog's own refusals, word for word.
constexpr std::string_view kNoProcedureName = "You must enter a Procedure / Function Name";
constexpr std::string_view kSpaceInProcedureName =
    "No spaces allowed in procedure / function name..";
constexpr std::string_view kNoVariableName = "You must enter a variable name..";
constexpr std::string_view kSpaceInVariableName = "No spaces allowed in variable name..";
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
        if (options.procedureName.empty()) return std::string(kNoProcedureName);
        if (HasSpace(options.procedureName)) return std::string(kSpaceInProcedureName);
    }
    if (notes.recordsetNameGiven && options.recordsetName.empty()) {
        return std::string(kNoRecordsetName);
    }
    // Parameters that could not work are refused with the dialogs' first message.
    if (ParametersObstacle(options) != ParameterObstacle::None) {
        return model::DataOptionProblems(options).front();
    }
    request.writeModule = notes.moduleGiven;
    if (request.writeModule) {
        if (std::string problem = ModuleNameProblem(options.moduleName); !problem.empty()) {
            return problem;
        }
    }
    options = WithNamesFilledIn(options);
    if (auto refusal = OptionNamesRefusal(options)) return refusal->message;
    DeclaredNames declared(options);
    std::string typeName = "String";  // the type option the dialog starts with
    for (const auto& answer : request.varAnswers) {
        if (answer.name.empty()) return std::string(kNoVariableName);
        if (HasSpace(answer.name)) return std::string(kSpaceInVariableName);
        if (!answer.typeName.empty()) typeName = answer.typeName;
        // Var stands for the dialog's Cancel, which nothing refuses.
        if (answer.name != kCancelledVariableName) {
            if (auto refusal = declared.VariableRefusal(answer.name, typeName)) return *refusal;
        }
        declared.AddVariable(answer.name, typeName);
    }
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

std::vector<std::string> DataOptionWarnings(const GenerationOptions& options) {
    std::vector<std::string> warnings;
    if (options.openRecordset && options.dataLibrary == DataLibrary::None) {
        warnings.emplace_back("You must select DAO or ADO if you are opening a recordset");
    }
    if (options.dataLibrary != DataLibrary::None && options.hostKind == HostKind::None) {
        warnings.emplace_back("You must select MSAccess or Visual Basic if you choose ADO or DAO");
    }
    return warnings;
}

}  // namespace corvane::cli
