#include "break_keywords.h"

#include <algorithm>
#include <cstring>

#include "utf8.h"

namespace corvane::detail {

namespace {

constexpr std::array<std::string_view, kKeywordCount> kKeywords = {
    "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "WHERE", "GROUP BY",   "ORDER BY", "HAVING",
    "ON",         "FROM",      ",",          "AND",   "OR",         "Or",       "And",
    "Between",    "UPDATE",    "SET",        "UNION", "OUTER JOIN", "SELECT"};

constexpr ByteClassTable kClasses = [] {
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

    KeywordStarts() {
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
            std::copy_n(keyword.begin(), length, word.begin());
            word[length] = ' ';
            std::fill_n(mask.begin(), length + 1, '\xFF');
            std::memcpy(&entry.firstWordAndSpace, word.data(), kWordBytes);
            std::memcpy(&entry.mask, mask.data(), kWordBytes);
        }
    }
};
const KeywordStarts kStarts;

// Whether `keyword` and a space stand at p. Keywords are a few bytes long: a plain loop
// compares them faster than a library call.
bool SpelledAt(std::string_view sql, std::size_t p, std::string_view keyword) {
    if (sql.size() - p <= keyword.size() || sql[p + keyword.size()] != ' ') return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (sql[p + i] != keyword[i]) return false;
    }
    return true;
}

}  // namespace

const std::array<std::string_view, kKeywordCount>& KeywordTable() { return kKeywords; }

const ByteClassTable& ByteClasses() { return kClasses; }

std::size_t ActiveKeywordCount(std::string_view sql) {
    // SELECT breaks lines only in a query that has one from its tenth character on (a
    // union, a subquery); then it breaks before every SELECT, the first too (as required).
    constexpr std::size_t kCharactersBeforeSelectCounts = 9;
    const std::size_t from = SkipCodePoints(sql, 0, kCharactersBeforeSelectCounts);
    return FindFolded(sql, "select ", from) != std::string_view::npos ? kKeywordCount
                                                                      : kKeywordCount - 1;
}

int KeywordStartingAt(std::string_view sql, std::size_t p, std::size_t active) {
    // A text that ends sooner reads as zero bytes after its end.
    std::uint64_t bytes = 0;
    if (sql.size() - p >= sizeof bytes) {
        std::memcpy(&bytes, sql.data() + p, sizeof bytes);  // one load
    } else {
        std::memcpy(&bytes, sql.data() + p, sql.size() - p);
    }
    const KeywordStarts::Letter& letter = kStarts.For(sql[p]);
    for (std::size_t k = 0; k < letter.count; ++k) {
        const KeywordStarts::Entry& entry = letter.entries[k];
        if ((bytes & entry.mask) != entry.firstWordAndSpace || entry.index >= active) continue;
        if (entry.oneWord || SpelledAt(sql, p, kKeywords[entry.index])) return entry.index;
    }
    return -1;
}

int BreakEntryAt(std::string_view sql, std::size_t p, std::size_t active) {
    const auto c = static_cast<unsigned char>(sql[p]);
    if (c == ',') {
        return p + 1 < sql.size() && sql[p + 1] == ' ' ? static_cast<int>(kCommaEntry) : -1;
    }
    if (kClasses[c] != kKeywordLetter) return -1;
    if (p > 0 && IsWordByte(static_cast<unsigned char>(sql[p - 1]))) return -1;
    return KeywordStartingAt(sql, p, active);
}

}  // namespace corvane::detail
