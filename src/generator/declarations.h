// Declarations of the substituted variables: one Dim line per variable, grouped by type
// in a fixed order, placed right under the declaration of the SQL string variable.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::detail {

// The Dim lines, each ending in CR LF, of the rows of `typeName` (exact letter case).
// A name that an earlier row already has (ASCII letters compared without case) is
// declared only once, with the earlier row's type.
std::string DimLinesForType(const std::vector<VariableRow>& rows, std::string_view typeName);

// Where the declaration block goes: right after the first "As String" (any letter case),
// or nullopt when the text has none.
std::optional<std::size_t> DeclarationPoint(std::string_view text);

// The block inserted at the declaration point: CR LF, then every group's lines without
// the final CR LF. Empty when there are no rows.
std::string DeclarationBlock(const std::vector<VariableRow>& rows);

}  // namespace corvane::detail
