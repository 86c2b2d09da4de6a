#include <corvane/generator.h>

#include <array>

#include "utf8.h"

namespace corvane {

namespace {

// The one row to add for a new type.
constexpr std::array<VariableType, 10> kVariableTypes = {{
    {"Variant", "Value", "adVariant", 0, false},
    {"String", "Text (255)", "adVarWChar", 255, false},
    {"Byte", "Byte", "adUnsignedTinyInt", 0, false},
    {"Integer", "Short", "adSmallInt", 0, false},
    {"Long", "Long", "adInteger", 0, false},
    {"Currency", "Currency", "adCurrency", 0, true},
    {"Single", "IEEESingle", "adSingle", 0, true},
    {"Double", "IEEEDouble", "adDouble", 0, true},
    {"Boolean", "Bit", "adBoolean", 0, false},
    {"Date", "DateTime", "adDate", 0, false},
}};

}  // namespace

std::span<const VariableType> VariableTypes() { return kVariableTypes; }

const VariableType* VariableTypeOf(std::string_view name) {
    const std::string folded = detail::FoldedAscii(name);
    for (const VariableType& type : kVariableTypes) {
        if (detail::FoldedAscii(type.name) == folded) return &type;
    }
    return nullptr;
}

const std::vector<std::string>& VariableTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const VariableType& type : kVariableTypes) all.emplace_back(type.name);
        return all;
    }();
    return names;
}

}  // namespace corvane
