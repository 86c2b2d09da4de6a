#include "value_expression.h"

namespace corvane::detail {

std::string ValueExpression(Placeholder kind, std::string_view typeName, std::string_view name,
                            bool localeSafe) {
    const std::string n(name);
    if (!localeSafe) return n;
    if (kind == Placeholder::Date) {
        return "Format$(" + n + ", \"" + std::string(kLocaleSafeDateFormat) + "\")";
    }
    // PQ quotes text: what goes through it is the variable itself.
    if (kind == Placeholder::Quoted) return n;
    if (typeName == "Single" || typeName == "Double" || typeName == "Currency") {
        return "Trim$(Str$(" + n + "))";
    }
    return n;
}

}  // namespace corvane::detail
