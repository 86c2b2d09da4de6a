#include <corvane/generator.h>
#include <corvane/vba_names.h>

namespace corvane {

const std::vector<std::string>& RecordsetTypesFor(DataLibrary library) {
    static const std::vector<std::string> ado = {
        "adOpenDynamic", "adOpenUnspecified", "adOpenKeyset", "adOpenForwardOnly", "adOpenStatic"};
    static const std::vector<std::string> dao = {"dbOpenDynaset", "dbOpenSnapShot",
                                                 "dbOpenForwardOnly", "dbOpenTable"};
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
