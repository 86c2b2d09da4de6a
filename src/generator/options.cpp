#include <corvane/generator.h>

namespace corvane {

const std::vector<std::string>& RecordsetTypesFor(DataLibrary library) {
    static const std::vector<std::string> ado = {
        "adOpenDynamic", "adOpenUnspecified", "adOpenKeyset", "adOpenForwardOnly", "adOpenStatic"};
    static const std::vector<std::string> dao = {"dbOpenDynaset", "dbOpenSnapShot",
                                                 "dbOpenForwardOnly", "dbOpenTable"};
    return library == DataLibrary::ADO ? ado : dao;
}

const std::vector<std::string>& VariableTypeNames() {
    static const std::vector<std::string> names = {"Variant", "String",   "Byte",   "Integer",
                                                   "Long",    "Currency", "Single", "Double",
                                                   "Boolean", "Date"};
    return names;
}

bool HasSpace(std::string_view name) { return name.find(' ') != std::string_view::npos; }

GenerationOptions Generator::WithCommitted(GenerationOptions live) const {
    live.procedureName = committed.procedureName;
    live.recordsetName = committed.recordsetName;
    live.recordsetType = committed.recordsetType;
    live.databasePath = committed.databasePath;
    return live;
}

}  // namespace corvane
