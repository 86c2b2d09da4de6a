#include "value_expression.h"

#include <corvane/generator.h>

namespace corvane::detail {

namespace {

bool IsDecimalType(std::string_view typeName) {
    for (const VariableType& type : VariableTypes()) {
        if (type.name == typeName) return type.viaStr;
    }
    return false;
}

// A Variant at the number placeholder holds a number; at the others it holds text, a
// date or a Boolean, which the kind's own form already writes.
bool WrittenAsNumber(Placeholder kind, std::string_view typeName) {
    return IsDecimalType(typeName) || (typeName == "Variant" && kind == Placeholder::Number);
}

bool WrittenAsDate(Placeholder kind, std::string_view typeName) {
    return kind == Placeholder::Date || typeName == "Date";
}

}  // namespace

std::string ValueExpression(Placeholder kind, std::string_view typeName, std::string_view name,
                            bool localeSafe, bool inQuotedValue) {
    const std::string n(name);
    if (!localeSafe) return n;
    if (WrittenAsDate(kind, typeName)) {
        const std::string formatted =
            "Format$(" + n + ", \"" + std::string(kLocaleSafeDateFormat) + "\")";
        // The date placeholder brings its own # delimiters and a text placeholder stands
        // in a quoted value; anywhere else the date needs the #s Jet reads a date by.
        const bool bare =
            kind != Placeholder::Date && KindOf(kind).join == JoinForm::Delimited && !inQuotedValue;
        return bare ? "\"#\" & " + formatted + " & \"#\"" : formatted;
    }
    if (WrittenAsNumber(kind, typeName)) return "Trim$(Str$(" + n + "))";
    return n;
}

}  // namespace corvane::detail
