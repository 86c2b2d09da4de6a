#include <corvane/wildcards.h>

#include <algorithm>
#include <array>

#include "utf8.h"

namespace corvane {

namespace {

// The "any characters" and "one character" wildcard of each set; # and the bracketed
// sets mean the same in both.
char AnyRun(Wildcards set) { return set == Wildcards::Access ? '*' : '%'; }
char AnyOne(Wildcards set) { return set == Wildcards::Access ? '?' : '_'; }

struct Translation {
    Wildcards from;
    Wildcards to;
    std::string* target;
    std::size_t offset;  // where in target the scanned text starts
};

bool IsGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the run opened at `open` ends: just after `closing`, or at the end of the text.
std::size_t EndOf(std::string_view sql, std::size_t open, std::string_view closing) {
    const std::size_t close = sql.find(closing, open + 1);
    return close == std::string_view::npos ? sql.size() : close + closing.size();
}

// Where the quoted value opened at `open` ends; a doubled quote is a quote of the value.
std::size_t QuotedEnd(std::string_view sql, std::size_t open) {
    const char quote = sql[open];
    std::size_t i = open + 1;
    while (i < sql.size()) {
        if (sql[i] != quote) {
            ++i;
        } else if (i + 1 < sql.size() && sql[i + 1] == quote) {
            i += 2;
        } else {
            return i + 1;
        }
    }
    return sql.size();
}

// Whether the word LIKE (not the end of a longer word) starts at p.
bool LikeAt(std::string_view sql, std::size_t p) {
    using detail::IsWordByte;
    if (p > 0 && IsWordByte(static_cast<unsigned char>(sql[p - 1]))) return false;
    if (!detail::MatchesFoldedAt(sql, p, "like")) return false;
    return p + 4 == sql.size() || !IsWordByte(static_cast<unsigned char>(sql[p + 4]));
}

// Writes the pattern scanned[begin, end), outside its bracketed sets, into `target` from
// `offset` on, in the other set.
void TranslatePattern(std::string_view scanned, std::size_t begin, std::size_t end,
                      const Translation& t) {
    bool inSet = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = scanned[i];
        if (inSet) {
            inSet = c != ']';
        } else if (c == '[') {
            inSet = true;
        } else if (c == AnyRun(t.from)) {
            (*t.target)[t.offset + i] = AnyRun(t.to);
        } else if (c == AnyOne(t.from)) {
            (*t.target)[t.offset + i] = AnyOne(t.to);
        }
    }
}

// The bytes at which the pattern search may act: quotes, a bracket, the first byte of a
// comment and the first letter of LIKE; all others are skipped in bulk.
constexpr std::array<bool, 256> kActsAt = [] {
    std::array<bool, 256> acts{};
    for (const char c : {'\'', '"', '[', '-', '/', 'L', 'l'})
        acts[static_cast<unsigned char>(c)] = true;
    return acts;
}();

std::size_t NextAction(std::string_view sql, std::size_t from) {
    while (from < sql.size() && !kActsAt[static_cast<unsigned char>(sql[from])]) ++from;
    return from;
}

// Finds the patterns in `sql` and writes them translated into t.target.
void TranslatePatterns(std::string_view sql, const Translation& t) {
    for (std::size_t i = NextAction(sql, 0); i < sql.size(); i = NextAction(sql, i)) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            i = QuotedEnd(sql, i);
        } else if (c == '[') {
            i = EndOf(sql, i, "]");
        } else if (sql.substr(i, 2) == "--") {
            i = std::min(sql.find_first_of("\r\n", i), sql.size());
        } else if (sql.substr(i, 2) == "/*") {
            i = EndOf(sql, i + 1, "*/");
        } else if (LikeAt(sql, i)) {
            std::size_t value = i + 4;
            while (value < sql.size() && IsGap(sql[value])) ++value;
            if (value < sql.size() && (sql[value] == '\'' || sql[value] == '"')) {
                i = QuotedEnd(sql, value);
                TranslatePattern(sql, value + 1, i, t);
            } else {
                i = value;
            }
        } else {
            ++i;
        }
    }
}

// The SQL that the SQL lines code[begin, end) build, byte for byte at the positions of
// the code: the content of each string literal as it stands, with a run of doubled
// quotes read as as many quotes followed by as many blanks (so that the SQL's own
// doubled quotes stay side by side), and every byte between the literals (the joints,
// the assignments and the line-break pieces) read as a line break.
std::string SqlOfTheLines(std::string_view code, std::size_t begin) {
    std::string sql(code.size() - begin, '\n');
    std::size_t i = code.find('"', begin);  // the first literal opens
    while (i < code.size()) {
        // Inside a literal from i + 1: its text runs to the next quote.
        const std::size_t quote = std::min(code.find('"', i + 1), code.size());
        code.copy(sql.data() + (i + 1 - begin), quote - (i + 1), i + 1);
        if (quote == code.size()) break;  // the last literal is closed after the lines
        std::size_t run = quote;
        while (run < code.size() && code[run] == '"') ++run;
        const std::size_t quotes = (run - quote) / 2;
        std::fill_n(sql.begin() + static_cast<std::ptrdiff_t>(quote - begin), quotes, '"');
        std::fill_n(sql.begin() + static_cast<std::ptrdiff_t>(quote - begin + quotes), quotes, ' ');
        if ((run - quote) % 2 == 0) {
            i = run - 1;  // the literal goes on after its doubled quotes
        } else {
            i = code.find('"', run);  // closed: the next literal opens at the next quote
            if (i == std::string_view::npos) break;
        }
    }
    return sql;
}

}  // namespace

std::optional<Wildcards> LibraryWildcards(DataLibrary library) {
    switch (library) {
        case DataLibrary::ADO:
            return Wildcards::Ansi;
        case DataLibrary::DAO:
            return Wildcards::Access;
        case DataLibrary::None:
            break;
    }
    return std::nullopt;
}

std::string TranslateLikeWildcards(std::string_view sql, Wildcards from, Wildcards to) {
    std::string text(sql);
    if (from != to) TranslatePatterns(sql, {from, to, &text, 0});
    return text;
}

namespace detail {

void TranslateLikeWildcardsInLines(std::string& code, std::size_t begin, Wildcards from,
                                   Wildcards to) {
    if (from == to || begin >= code.size()) return;
    TranslatePatterns(SqlOfTheLines(code, begin), {from, to, &code, begin});
}

}  // namespace detail

}  // namespace corvane
