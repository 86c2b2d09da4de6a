// The SQL string builder: turns the pasted SQL into lines that assign it, piece by piece,
// to the SQL string variable, breaking before each clause keyword and after each ", ".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "placeholders.h"

namespace corvane::detail {

inline constexpr std::size_t kKeywordCount = 20;
inline constexpr std::size_t kCommaEntry = 9;  // zero-based index of "," in the table

// The break keywords in the order they are tried.
const std::array<std::string_view, kKeywordCount>& KeywordTable();

// 20 when "SELECT " (any letter case) starts at the tenth character or later, else 19.
std::size_t ActiveKeywordCount(std::string_view sqlSource);

// Appends the SQL lines to `codeText`, which ends with the opening quote of the first
// SQL line; the last line is left open. When `finder` is given, the placeholders inside
// the lines' literals are recorded in it; `longestLine` receives the length in bytes of
// the longest line written; `wideBreaks` receives, in order, where each U+0085, U+2028
// and U+2029 stands in `codeText`, copied as it is (the caller writes ChrW pieces in
// their place). On an unmatched delimiter returns the failure description, with
// `codeText` ending right before the unmatched character.
std::optional<std::string> AppendSqlLines(std::string& codeText, std::string_view sqlSource,
                                          std::string_view continuationPrefix,
                                          std::string_view lineEnd,
                                          PlaceholderFinder* finder = nullptr,
                                          std::size_t* longestLine = nullptr,
                                          std::vector<std::size_t>* wideBreaks = nullptr);

}  // namespace corvane::detail
