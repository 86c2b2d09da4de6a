// The checks' messages, word for word as the windows show them. Every front end takes
// them from here.
#include <corvane/code_page.h>
#include <corvane/forms_model/checks.h>
#include <corvane/forms_model/setting_words.h>
#include <corvane/providers.h>
#include <corvane/vba_names.h>

#include <algorithm>

namespace corvane::model {

bool HasSpace(std::string_view name) { return name.find(' ') != std::string_view::npos; }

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

constexpr std::string_view kChooseAnotherDatabase = " Please choose another database file.";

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
        case FocusTarget::Provider:
            return "cboProvider";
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

namespace {

std::string Hex4(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "U+0000";
    for (int i = 5; i >= 2; --i, value >>= 4)
        hex[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return hex;
}

}  // namespace

std::optional<std::string> DatabasePathProblem(std::string_view path) {
    if (const EncodedText text = EncodeInCodePage(path, CodePage::None); text.unfit) {
        return "The database path is not UTF-8 text at character " +
               std::to_string(text.unfit->column) + "." + std::string(kChooseAnotherDatabase);
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if ((byte & 0xC0) == 0x80) continue;
        ++characters;
        // U+0080 to U+009F are the two bytes C2 80 to C2 9F.
        const bool c1 =
            byte == 0xC2 && i + 1 < path.size() && static_cast<unsigned char>(path[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(path[i + 1]) : byte;
            return "The database path holds the control character " + Hex4(code) +
                   " at character " + std::to_string(characters) + "." +
                   std::string(kChooseAnotherDatabase);
        }
    }
    if (characters > kMaxDatabasePathLength) {
        return "The database path is longer than " + std::to_string(kMaxDatabasePathLength) +
               " characters, more than the connection code can hold." +
               std::string(kChooseAnotherDatabase);
    }
    return std::nullopt;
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
    if (std::string problem = ProviderFileProblem(options); !problem.empty()) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

namespace {

bool EndsWithAccdb(std::string_view path) {
    constexpr std::string_view kEnding = ".accdb";
    if (path.size() < kEnding.size()) return false;
    const std::string_view end = path.substr(path.size() - kEnding.size());
    for (std::size_t i = 0; i < kEnding.size(); ++i) {
        const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] + 32) : end[i];
        if (c != kEnding[i]) return false;
    }
    return true;
}

// The providers that open .accdb files, as a list names them: "ACE 12.0 or ACE 16.0".
std::string AccdbProviders() {
    std::string list;
    for (const ProviderInfo& info : Providers()) {
        if (!info.opensAccdb) continue;
        list += (list.empty() ? "" : " or ") + std::string(WordOf(info.provider).caption);
    }
    return list;
}

}  // namespace

std::string ProviderFileProblem(const GenerationOptions& options) {
    const ProviderInfo& provider = ProviderInfoOf(options.provider);
    if (options.dataLibrary != DataLibrary::ADO || !options.connectDatabase ||
        provider.opensAccdb || !EndsWithAccdb(options.databasePath)) {
        return {};
    }
    return "The provider " + std::string(WordOf(options.provider).caption) +
           " cannot open an .accdb database: choose " + AccdbProviders() +
           " in More Options, or an .mdb file";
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
    // Browse and the page's typed path reach the build without Apply's path check.
    if (auto problem = DatabasePathProblem(options.databasePath)) {
        return Refusal{std::move(*problem), FocusTarget::Unchanged};
    }
    std::vector<Refusal> parameters = ParameterRefusals(options);
    if (!parameters.empty()) return std::move(parameters.front());
    if (std::string problem = ProviderFileProblem(options); !problem.empty()) {
        return Refusal{std::move(problem), FocusTarget::Provider};
    }
    return std::nullopt;
}

}  // namespace corvane::model
