// The words the SQL lines break before: the clause keywords and the ", " that ends a
// list item. A keyword counts only at the start of a word and only with a plain space
// after it; SELECT counts only in a query that has one past its start (ActiveKeywordCount).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane::detail {

inline constexpr std::size_t kKeywordCount = 20;
inline constexpr std::size_t kCommaEntry = 9;  // zero-based index of "," in the table

// The break keywords in the order they are tried.
const std::array<std::string_view, kKeywordCount>& KeywordTable();

// What each byte value asks of the SQL line writer: nothing, a look for a keyword when a
// word starts with it, or a closer look (a line break, a delimiter, the start of a
// comment, the comma, the lead byte of a separator written as a ChrW piece).
enum ByteClass : std::uint8_t { kOrdinary, kKeywordLetter, kSpecial };
using ByteClassTable = std::array<ByteClass, 256>;
const ByteClassTable& ByteClasses();

// 20 when "SELECT " (any letter case) starts at the tenth character or later, else 19.
std::size_t ActiveKeywordCount(std::string_view sql);

// The entry among the first `active` whose keyword starts the word at p (a word starts
// there), or -1: its first word must be the whole word and a space must follow.
int KeywordStartingAt(std::string_view sql, std::size_t p, std::size_t active);

// The entry that breaks the line at p, or -1: the comma before a space, or a keyword at
// the start of a word.
int BreakEntryAt(std::string_view sql, std::size_t p, std::size_t active);

}  // namespace corvane::detail
