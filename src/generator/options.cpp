#include <corvane/generator.h>
#include <corvane/vba_names.h>

#include <array>

namespace corvane {

namespace {

// The one row to add for a new cursor type; each library's default first. The second
// and third of either library are read-only, as the options dialog has always had it.
constexpr std::array<CursorType, 9> kCursorTypes = {{
    {"adOpenDynamic", DataLibrary::ADO, true},
    {"adOpenUnspecified", DataLibrary::ADO, false},
    {"adOpenKeyset", DataLibrary::ADO, false},
    {"adOpenForwardOnly", DataLibrary::ADO, true},
    {"adOpenStatic", DataLibrary::ADO, true},
    {"dbOpenDynaset", DataLibrary::DAO, true},
    {"dbOpenSnapShot", DataLibrary::DAO, false},
    {"dbOpenForwardOnly", DataLibrary::DAO, false},
    {"dbOpenTable", DataLibrary::DAO, true},
}};

std::vector<std::string> ConstantsOf(DataLibrary library) {
    std::vector<std::string> constants;
    for (const CursorType& type : kCursorTypes) {
        if (type.library == library) constants.emplace_back(type.constant);
    }
    return constants;
}

}  // namespace

std::span<const CursorType> CursorTypes() { return kCursorTypes; }

const CursorType* CursorTypeOf(std::string_view constant) {
    for (const CursorType& type : kCursorTypes) {
        if (type.constant == constant) return &type;
    }
    return nullptr;
}

const std::vector<std::string>& RecordsetTypesFor(DataLibrary library) {
    static const std::vector<std::string> ado = ConstantsOf(DataLibrary::ADO);
    static const std::vector<std::string> dao = ConstantsOf(DataLibrary::DAO);
    return library == DataLibrary::ADO ? ado : dao;
}

std::vector<ParameterProblem> ParameterProblems(const GenerationOptions& o) {
    std::vector<ParameterProblem> problems;
    if (o.parameters == ParameterStyle::None) return problems;
    if (!o.openRecordset && !o.execute) problems.push_back(ParameterProblem::NothingRunsIt);
    const DataLibrary needed =
        o.parameters == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
    if (o.dataLibrary != needed || !o.connectDatabase)
        problems.push_back(ParameterProblem::NoConnection);
    if (o.hostKind == HostKind::None) problems.push_back(ParameterProblem::NoHost);
    return problems;
}

ParameterStyle EffectiveParameters(const GenerationOptions& o) {
    return ParameterProblems(o).empty() ? o.parameters : ParameterStyle::None;
}

namespace {

// An empty name becomes the shown one when VBA takes it, else the default.
void FillIn(std::string& name, const std::string& shown, std::string_view fallback) {
    if (!name.empty()) return;
    name = !shown.empty() && !NameRefusal(shown) ? shown : std::string(fallback);
}

}  // namespace

GenerationOptions WithNamesFilledIn(GenerationOptions o, const NameDefaults& shown) {
    if (o.procedureKind != ProcedureKind::None) {
        FillIn(o.procedureName, shown.procedure,
               o.procedureKind == ProcedureKind::Procedure ? kDefaultProcedureName
                                                           : kDefaultFunctionName);
    }
    if (o.openRecordset) {
        FillIn(o.recordsetName, shown.recordset, kDefaultRecordsetName);
        if (o.recordsetType.empty()) {
            o.recordsetType =
                !shown.cursor.empty() ? shown.cursor : RecordsetTypesFor(o.dataLibrary).front();
        }
    }
    return o;
}

}  // namespace corvane
