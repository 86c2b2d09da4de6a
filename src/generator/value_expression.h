// How a criteria variable's value is written where the code joins it into the SQL text.
// Plain, it is the variable itself, which VBA turns into text the way the machine's
// regional settings say. Locale-safe, a date is formatted with every separator escaped
// and a Single, Double or Currency value goes through Str$, which always writes a
// decimal point, so the SQL reads the same on every machine.
#pragma once

#include <string>
#include <string_view>

#include "placeholders.h"

namespace corvane::detail {

// The Format$ pattern of a locale-safe date: each separator escaped, so that no regional
// setting replaces it.
inline constexpr std::string_view kLocaleSafeDateFormat = "yyyy\\-mm\\-dd hh\\:nn\\:ss";

// The expression of the variable `name` of `typeName` standing for a placeholder of `kind`:
// `name` itself, or with `localeSafe` every number or date in its locale-safe form,
// whatever the placeholder: Format$(name, "...") for the date placeholder and for a Date
// variable (between "#" pieces where no quotes or delimiters surround it), and
// Trim$(Str$(name)) for a Single, Double or Currency variable and for the number
// placeholder's Variant. Through PQ, which quotes text, goes this expression.
// `inQuotedValue`: the placeholder stands inside a quoted value of the SQL ('x1111'),
// whose quotes take the place of the #s.
std::string ValueExpression(Placeholder kind, std::string_view typeName, std::string_view name,
                            bool localeSafe, bool inQuotedValue = false);

}  // namespace corvane::detail
