// The checks' messages, word for word as the windows show them. Every front end takes
// them from here.
#include <corvane/forms_model/checks.h>
#include <corvane/vba_names.h>

namespace corvane::model {

namespace {

constexpr std::string_view kNoProcedureName = "You must enter a Procedure / Function Name";
constexpr std::string_view kSpaceInProcedureName =
    "No spaces allowed in procedure / function name..";
constexpr std::string_view kNoVariableName = "You must enter a variable name..";
constexpr std::string_view kSpaceInVariableName = "No spaces allowed in variable name..";
constexpr std::string_view kRecordsetNeedsLibrary =
    "You must select DAO or ADO if you are opening a recordset";
constexpr std::string_view kLibraryNeedsHost =
    "You must select MSAccess or Visual Basic if you choose ADO or DAO";

constexpr std::string_view kDaoParametersNeedConnection =
    "You must select DAO with MS Access or Visual Basic if you choose DAO parameters";
constexpr std::string_view kAdoParametersNeedConnection =
    "You must select ADO and Connect Database if you choose ADO parameters";
constexpr std::string_view kParametersNeedRecordsetOrExecute =
    "You must select Open Recordset or Execute if you choose parameters";

// Empty first, then a blank anywhere (the name is never trimmed).
std::optional<Refusal> BlankNameRefusal(std::string_view name, std::string_view empty,
                                        std::string_view spaced, FocusTarget focus) {
    if (name.empty()) return Refusal{std::string(empty), focus};
    if (HasSpace(name)) return Refusal{std::string(spaced), focus};
    return std::nullopt;
}

}  // namespace

std::string_view ObjectName(FocusTarget target) {
    switch (target) {
        case FocusTarget::ProcedureName:
            return "txtProcFunction";
        case FocusTarget::RecordsetName:
            return "txtRecSetName";
        case FocusTarget::SqlVariable:
            return "txtString";
        case FocusTarget::VariableName:
            return "txtVar";
        case FocusTarget::Unchanged:
            break;
    }
    return {};
}

std::optional<Refusal> ProcedureNameRefusal(std::string_view name) {
    return BlankNameRefusal(name, kNoProcedureName, kSpaceInProcedureName,
                            FocusTarget::ProcedureName);
}

std::optional<Refusal> VariableNameRefusal(std::string_view name) {
    return BlankNameRefusal(name, kNoVariableName, kSpaceInVariableName, FocusTarget::VariableName);
}

std::optional<Refusal> VbaNameRefusal(std::string_view name, FocusTarget focus) {
    // The generator's check of names VBA would reject; that a name repeats another name
    // of the procedure is judged on all of them at once (OptionNamesRefusal,
    // DeclaredNames::VariableRefusal).
    if (auto message = NameRefusal(name)) return Refusal{std::move(*message), focus};
    return std::nullopt;
}

std::vector<std::string> DataOptionProblems(const GenerationOptions& options) {
    std::vector<std::string> problems;
    const bool library = options.dataLibrary != DataLibrary::None;
    if (options.openRecordset && !library) problems.emplace_back(kRecordsetNeedsLibrary);
    if (library && options.hostKind == HostKind::None) problems.emplace_back(kLibraryNeedsHost);
    return problems;
}

std::optional<std::string> ParametersProblem(const GenerationOptions& options) {
    switch (ParametersObstacle(options)) {
        case ParameterObstacle::NoConnection:
            return std::string(options.parameters == ParameterStyle::DAO
                                   ? kDaoParametersNeedConnection
                                   : kAdoParametersNeedConnection);
        case ParameterObstacle::NothingRunsIt:
            return std::string(kParametersNeedRecordsetOrExecute);
        case ParameterObstacle::None:
            break;
    }
    return std::nullopt;
}

}  // namespace corvane::model
