// The words the SQL lines break before: the clause keywords and the ", " that ends a
// list item. A keyword counts only at the start of a word and only with a plain space
// after it; SELECT counts only in a query that has one past its start (ActiveKeywordCount).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "utf8.h"

namespace corvane::detail {

inline constexpr std::size_t kKeywordCount = 20;
inline constexpr std::size_t kCommaEntry = 9;  // zero-based index of "," in the table

// What each byte value asks of the SQL line writer: nothing, a look for a keyword when a
// word starts with it, or a closer look (a line break, a delimiter, the start of a
// comment, the comma, the lead byte of a separator written as a ChrW piece).
enum ByteClass : std::uint8_t { kOrdinary, kKeywordLetter, kSpecial };
using ByteClassTable = std::array<ByteClass, 256>;

// 20 when "SELECT " (any letter case) starts at the tenth character or later, else 19.
std::size_t ActiveKeywordCount(std::string_view sql);

// The tables are here, and the look-ups inline, as the writer asks at nearly every stop.
namespace keywords {

inline constexpr std::array<std::string_view, kKeywordCount> kKeywords = {
    "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "WHERE", "GROUP BY",   "ORDER BY", "HAVING",
    "ON",         "FROM",      ",",          "AND",   "OR",         "Or",       "And",
    "Between",    "UPDATE",    "SET",        "UNION", "OUTER JOIN", "SELECT"};

inline constexpr ByteClassTable kClasses = [] {
    ByteClassTable of{};
    for (std::size_t i = 0; i < kKeywordCount; ++i) {
        of[static_cast<unsigned char>(kKeywords[i][0])] =
            i == kCommaEntry ? kSpecial : kKeywordLetter;
    }
    for (const char c : {'\r', '\n', '"', '\'', '[', '-', '/', '\xC2', '\xE2'}) {
        of[static_cast<unsigned char>(c)] = kSpecial;
    }
    return of;
}();

// The table entries each capital starts (every keyword starts with one; the comma has
// its own test), in table order: a keyword matches only where the word that starts
// there is exactly its first word and a space follows it. The first word and its space
// fit in eight bytes, so one load and a compare under a mask tell whether they stand at p.
constexpr bool EveryKeywordStartsWithACapital() {
    for (std::size_t i = 0; i < kKeywordCount; ++i) {
        if (i != kCommaEntry && (kKeywords[i][0] < 'A' || kKeywords[i][0] > 'Z')) return false;
    }
    return true;
}
static_assert(EveryKeywordStartsWithACapital());

struct KeywordStarts {
    static constexpr std::size_t kMostPerLetter = 6;
    static constexpr std::size_t kWordBytes = 8;
    struct Entry {
        std::uint64_t firstWordAndSpace = 0;
        std::uint64_t mask = 0;
        std::uint8_t index = 0;  // in the keyword table
        bool oneWord = false;
    };
    struct Letter {
        std::array<Entry, kMostPerLetter> entries{};
        std::uint8_t count = 0;
    };
    std::array<Letter, 26> of{};

    const Letter& For(char capital) const { return of[static_cast<std::size_t>(capital - 'A')]; }

    // The eight bytes as one load from memory reads them.
    static constexpr std::uint64_t Loaded(const std::array<char, kWordBytes>& bytes) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < kWordBytes; ++i) {
            const std::size_t at =
                std::endian::native == std::endian::little ? i : kWordBytes - 1 - i;
            value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * at);
        }
        return value;
    }

    constexpr KeywordStarts() {
        for (std::size_t i = 0; i < kKeywordCount; ++i) {
            if (i == kCommaEntry) continue;
            const std::string_view keyword = kKeywords[i];
            const std::size_t space = keyword.find(' ');
            const std::size_t length = space == std::string_view::npos ? keyword.size() : space;
            Letter& letter = of[static_cast<std::size_t>(keyword[0] - 'A')];
            Entry& entry = letter.entries[letter.count++];
            entry.index = static_cast<std::uint8_t>(i);
            entry.oneWord = space == std::string_view::npos;
            std::array<char, kWordBytes> word{}, mask{};
            for (std::size_t b = 0; b < length; ++b) word[b] = keyword[b];
            word[length] = ' ';
            for (std::size_t b = 0; b <= length; ++b) mask[b] = '\xFF';
            entry.firstWordAndSpace = Loaded(word);
            entry.mask = Loaded(mask);
        }
    }
};
inline constexpr KeywordStarts kStarts;

// Whether `keyword` and a space stand at p. Keywords are a few bytes long: a plain loop
// compares them faster than a library call.
inline bool SpelledAt(std::string_view sql, std::size_t p, std::string_view keyword) {
    if (sql.size() - p <= keyword.size() || sql[p + keyword.size()] != ' ') return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (sql[p + i] != keyword[i]) return false;
    }
    return true;
}

}  // namespace keywords

// The break keywords in the order they are tried.
inline const std::array<std::string_view, kKeywordCount>& KeywordTable() {
    return keywords::kKeywords;
}

// What each byte value asks of the writer.
inline const ByteClassTable& ByteClasses() { return keywords::kClasses; }

// The entry among the first `active` whose keyword starts the word at p (a word starts
// there), or -1: its first word must be the whole word and a space must follow.
inline int KeywordStartingAt(std::string_view sql, std::size_t p, std::size_t active) {
    // A text that ends sooner reads as zero bytes after its end.
    std::uint64_t bytes = 0;
    if (sql.size() - p >= sizeof bytes) {
        std::memcpy(&bytes, sql.data() + p, sizeof bytes);  // one load
    } else {
        std::memcpy(&bytes, sql.data() + p, sql.size() - p);
    }
    const keywords::KeywordStarts::Letter& letter = keywords::kStarts.For(sql[p]);
    for (std::size_t k = 0; k < letter.count; ++k) {
        const keywords::KeywordStarts::Entry& entry = letter.entries[k];
        if ((bytes & entry.mask) != entry.firstWordAndSpace || entry.index >= active) continue;
        if (entry.oneWord || keywords::SpelledAt(sql, p, keywords::kKeywords[entry.index])) {
            return entry.index;
        }
    }
    return -1;
}

// The entry that breaks the line at p, or -1: the comma before a space, or a keyword at
// the start of a word.
inline int BreakEntryAt(std::string_view sql, std::size_t p, std::size_t active) {
    const auto c = static_cast<unsigned char>(sql[p]);
    if (c == ',') {
        return p + 1 < sql.size() && sql[p + 1] == ' ' ? static_cast<int>(kCommaEntry) : -1;
    }
    if (keywords::kClasses[c] != kKeywordLetter) return -1;
    if (p > 0 && IsWordByte(static_cast<unsigned char>(sql[p - 1]))) return -1;
    return KeywordStartingAt(sql, p, active);
}

}  // namespace corvane::detail
