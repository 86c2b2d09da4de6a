// The checks' messages, word for word as the windows show them. Every front end takes
// them from here.
#include <corvane/forms_model/checks.h>
#include <corvane/vba_names.h>

#include <algorithm>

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
constexpr std::string_view kParametersNeedStatement =
    "You must check Open Recordset or Execute if you use parameters";
constexpr std::string_view kDaoParametersNeedConnection =
    "You must select DAO and check Connect Database if you use DAO parameters";
constexpr std::string_view kAdoParametersNeedConnection =
    "You must select ADO and check Connect Database if you use ADO parameters";

std::string_view ParameterProblemMessage(ParameterProblem problem, ParameterStyle style) {
    switch (problem) {
        case ParameterProblem::NothingRunsIt:
            return kParametersNeedStatement;
        case ParameterProblem::NoConnection:
            return style == ParameterStyle::DAO ? kDaoParametersNeedConnection
                                                : kAdoParametersNeedConnection;
        case ParameterProblem::NoHost:
            break;
    }
    return kLibraryNeedsHost;
}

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
        case FocusTarget::Parameters:
            return "cboParameters";
        case FocusTarget::ModuleName:
            return "txtModuleName";
        case FocusTarget::SqlBox:
            return "txtSql";
        case FocusTarget::OutputBox:
            return "txtVBA";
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

std::optional<Refusal> ApplyNamesRefusal(const GenerationOptions& options) {
    auto refusal = OptionNamesRefusal(options);
    if (!refusal) return std::nullopt;
    const FocusTarget box = refusal->name == OptionName::Procedure     ? FocusTarget::ProcedureName
                            : refusal->name == OptionName::SqlVariable ? FocusTarget::SqlVariable
                                                                       : FocusTarget::RecordsetName;
    return Refusal{std::move(refusal->message), box};
}

std::vector<std::string> DataOptionProblems(const GenerationOptions& options) {
    std::vector<std::string> problems;
    const bool library = options.dataLibrary != DataLibrary::None;
    if (options.openRecordset && !library) problems.emplace_back(kRecordsetNeedsLibrary);
    if (library && options.hostKind == HostKind::None) problems.emplace_back(kLibraryNeedsHost);
    for (Refusal& refusal : ParameterRefusals(options)) {
        if (std::find(problems.begin(), problems.end(), refusal.message) == problems.end()) {
            problems.push_back(std::move(refusal.message));
        }
    }
    return problems;
}

std::vector<Refusal> ParameterRefusals(const GenerationOptions& options) {
    std::vector<Refusal> refusals;
    for (const ParameterProblem problem : ParameterProblems(options)) {
        refusals.push_back({std::string(ParameterProblemMessage(problem, options.parameters)),
                            FocusTarget::Parameters});
    }
    return refusals;
}

std::optional<Refusal> BuildRefusal(const GenerationOptions& given) {
    // The names are judged as the build would write them; names already filled in stay.
    const GenerationOptions options = WithNamesFilledIn(given);
    if (options.procedureKind != ProcedureKind::None) {
        if (auto refusal = ProcedureNameRefusal(options.procedureName)) return refusal;
    }
    if (auto refusal = ApplyNamesRefusal(options)) return refusal;
    std::vector<Refusal> parameters = ParameterRefusals(options);
    if (!parameters.empty()) return std::move(parameters.front());
    return std::nullopt;
}

}  // namespace corvane::model
