// The five criteria placeholders and the search for them in the SQL lines of the text.
//
// The search looks only at the characters inside the string literals of the SQL lines,
// and the string builder hands it those characters piece by piece, so a placeholder is
// never found in the procedure header, the SQL variable's name, a joint or a line-break
// piece. A placeholder counts only as a whole token: the characters right before and
// after it within the literal must not be word characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::detail {

// In the order the build substitutes them.
enum class Placeholder : std::uint8_t { Text, Quoted, Number, Date, Boolean };
inline constexpr std::size_t kPlaceholderKinds = 5;

// How the string builder found a text placeholder ("aaaa", "qqqq") in the SQL.
enum class Surrounding : std::uint8_t {
    WholeQuotedValue,  // the whole content of a double-quoted value: "aaaa"
    InsideLiteral,     // elsewhere inside a double- or apostrophe-quoted value: '%aaaa%'
    Unquoted,          // anywhere else: bare, in brackets or in a comment
};

struct Occurrence {
    std::size_t start;  // byte offset in the generated text
    Placeholder kind;
    Surrounding where;
};

// The exact text searched (letters compared without case), lower case.
std::string_view PlaceholderText(Placeholder kind);

// Collects occurrences in text order, keeping at most `limit` of each kind: a build
// never makes more variables than that.
class PlaceholderFinder {
  public:
    explicit PlaceholderFinder(std::size_t limit) : limit_(limit) {}

    // Searches text[begin, end) for every placeholder but the Boolean one. The piece
    // comes from one place of the SQL (a value, a bracketed name, a comment or bare
    // text), so its edges count as non-word characters.
    void SearchPiece(std::string_view text, std::size_t begin, std::size_t end, Surrounding where,
                     bool wholeQuotedValue);

    // Searches one string literal, text[begin, end), for the Boolean placeholder, which
    // carries its own doubled quotes and can span several pieces.
    void SearchLiteral(std::string_view text, std::size_t begin, std::size_t end);

    const std::vector<Occurrence>& Found(Placeholder kind) const {
        return found_[static_cast<std::size_t>(kind)];
    }

  private:
    // Searches a stretch of placeholder bytes within the piece text[begin, end).
    void SearchRun(std::string_view text, std::size_t runBegin, std::size_t runEnd,
                   std::size_t begin, std::size_t end, Surrounding where, bool wholeQuotedValue);
    void Add(std::size_t start, Placeholder kind, Surrounding where);

    std::size_t limit_;
    std::array<std::vector<Occurrence>, kPlaceholderKinds> found_;
};

}  // namespace corvane::detail
