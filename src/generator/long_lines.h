// Keeps every SQL line within the VBA editor's limit of 1023 characters a line.
//
// An SQL line that is longer is cut inside one of its SQL literals and continued on
// further assignment lines ("    sSQL = sSQL &" and a quote), so the string the code
// builds stays the same; a line of another statement (the connection line) is continued
// with " & _" on lines of its own lead. A cut never falls between the two quotes of a doubled
// quote, inside a code point, or inside an inserted variable expression; it falls right after a
// space where the line allows.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "byte_range.h"

namespace corvane::detail {

inline constexpr std::size_t kMaxLineLength = 1023;

struct SqlLinesLayout {
    std::size_t begin;            // first character of the first SQL line
    std::size_t end;              // one past the CR LF of the last SQL line
    std::size_t firstLeadLength;  // bytes before the first line's opening quote
    std::string_view continuationPrefix;
    std::size_t lineEndLength;  // bytes after the closing quote of every line but the last
    // Inserted variable expressions, as [start, end) byte ranges ordered by position.
    std::span<const ByteRange> inserted{};
    // Written after the closing quote of a cut line: " & _" continues one statement
    // over the next line instead of starting a new assignment.
    std::string_view cutEnd{};
};

// Cuts the text's long SQL lines where it stands; false when no line is too long. The
// continuations are written into the text's own memory (it grows by them only).
bool SplitLongSqlLines(std::string& text, const SqlLinesLayout& layout);

}  // namespace corvane::detail
