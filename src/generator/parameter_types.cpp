#include "parameter_types.h"

#include <array>

#include "utf8.h"

namespace corvane {

namespace {

constexpr std::array<ParameterType, 10> kParameterTypes = {{
    {"Variant", "Value", "adVariant", 0},
    {"String", "Text (255)", "adVarWChar", 255},
    {"Byte", "Byte", "adUnsignedTinyInt", 0},
    {"Integer", "Short", "adSmallInt", 0},
    {"Long", "Long", "adInteger", 0},
    {"Currency", "Currency", "adCurrency", 0},
    {"Single", "IEEESingle", "adSingle", 0},
    {"Double", "IEEEDouble", "adDouble", 0},
    {"Boolean", "Bit", "adBoolean", 0},
    {"Date", "DateTime", "adDate", 0},
}};

}  // namespace

std::span<const ParameterType> ParameterTypes() { return kParameterTypes; }

const ParameterType* ParameterTypeOf(std::string_view variableType) {
    const std::string folded = detail::FoldedAscii(variableType);
    for (const ParameterType& type : kParameterTypes) {
        if (detail::FoldedAscii(type.variableType) == folded) return &type;
    }
    return nullptr;
}

}  // namespace corvane
