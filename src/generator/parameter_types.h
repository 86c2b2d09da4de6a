// How each of the ten variable types is declared as a query parameter: its Jet type in a
// DAO PARAMETERS clause, and its ADO data type and size for Command.CreateParameter.
#pragma once

#include <span>
#include <string_view>

namespace corvane {

struct ParameterType {
    std::string_view variableType;  // the variable dialog's type name: "String", ...
    std::string_view jetType;       // in a PARAMETERS clause: "Text (255)", ...
    std::string_view adoType;       // the DataTypeEnum constant: "adVarWChar", ...
    int adoSize;                    // CreateParameter's size: 255 for text, 0 for fixed sizes
};

// One row for each of the ten variable types, in the variable dialog's option order.
std::span<const ParameterType> ParameterTypes();

// The row of a variable type, its name compared with ASCII letters folded (VBA names
// ignore case); null for a name that is none of the ten.
const ParameterType* ParameterTypeOf(std::string_view variableType);

}  // namespace corvane
