// Reading the SQL text: from a file or standard input, as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::cli {

// The byte offset (from 0) of the first byte that does not start or continue a
// well-formed UTF-8 sequence: overlong forms, surrogates, values above U+10FFFF and
// sequences cut short all count as invalid. Empty when the whole text is valid.
std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes);

struct SqlInput {
    std::optional<std::string> text;  // the SQL, without a leading byte order mark
    std::string error;                // why there is no text
};

// Reads the whole file (standard input for "-") and checks it is UTF-8.
SqlInput ReadSqlInput(const std::string& path);

}  // namespace corvane::cli
