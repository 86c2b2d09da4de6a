// The five criteria placeholders and the search for them in the SQL lines of the text.
//
// The search looks only at the characters inside the string literals of the SQL lines,
// and the string builder hands it those characters piece by piece, so a placeholder is
// never found in the procedure header, the SQL variable's name, a joint or a line-break
// piece, and never across two places of the SQL. A placeholder counts only as a whole
// token: the characters right before and after it in the SQL are not word characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_range.h"

namespace corvane::detail {

// In the order the build substitutes them.
enum class Placeholder : std::uint8_t { Text, Quoted, Number, Date, Boolean };
inline constexpr std::size_t kPlaceholderKinds = 5;

// How the variable of a placeholder is joined into the SQL string.
enum class JoinForm : std::uint8_t {
    Delimited,   // between the kind's delimiters (none for a number): " & "#" & v & "#" & "
    TextValue,   // a text: in apostrophes unless it stands in a quoted value
    QuotedText,  // the same through PQ, which doubles the value's quotes
};

// One kind of placeholder: the one row to add for a new kind.
struct PlaceholderKind {
    Placeholder kind;
    std::string_view text;           // as it stands in a generated literal, lower case
    std::string_view automaticType;  // the type of an automatically named variable
    JoinForm join;
    std::string_view delimiter;  // written on both sides of a Delimited variable
    // Reading code back: the text a variable of this kind comes back as, and the type
    // (folded) that a bare variable's declaration gives it; empty when none does.
    std::string_view readBack;
    std::string_view readBackType;
};

// Every kind, in the order of Placeholder.
std::span<const PlaceholderKind> PlaceholderKinds();
const PlaceholderKind& KindOf(Placeholder kind);

// How the string builder found a text placeholder ("aaaa", "qqqq") in the SQL.
enum class Surrounding : std::uint8_t {
    WholeQuotedValue,    // the whole content of a double-quoted value: "aaaa"
    InsideDoubleQuotes,  // elsewhere inside a double-quoted value: "*aaaa*"
    InsideApostrophes,   // inside an apostrophe-quoted value: '%aaaa%'
    Unquoted,            // anywhere else: bare or in brackets
    Comment,             // in a comment, where nothing is searched
};

struct Occurrence {
    std::size_t start;  // byte offset in the generated text
    Placeholder kind;
    Surrounding where;
    // The value the placeholder stands in (double-quoted, apostrophe-quoted or a
    // bracketed name), from its opening delimiter to one past its closing one in the
    // generated text; both kNoValue outside any value.
    std::size_t valueBegin;
    std::size_t valueEnd;
};

inline constexpr std::size_t kNoValue = static_cast<std::size_t>(-1);

// The exact text searched (letters compared without case), lower case.
inline std::string_view PlaceholderText(Placeholder kind) { return KindOf(kind).text; }

// Collects occurrences in text order, keeping at most `limit` of each kind: a build
// never makes more variables than that.
class PlaceholderFinder {
  public:
    explicit PlaceholderFinder(std::size_t limit) : limit_(limit) {}

    // Searches text[piece], a piece of one place of the SQL (a value, a bracketed name, a
    // comment or bare text). The piece's edges count as non-word characters, except that
    // `wordFollows` says a word character comes right after it in the SQL (a break
    // keyword that directly follows the piece).
    void SearchPiece(std::string_view text, ByteRange piece, Surrounding where,
                     bool wholeQuotedValue, bool wordFollows = false);

    // Records a double-quoted value whose whole content is the Boolean placeholder's
    // word, with its doubled quotes starting at `start`.
    void AddBooleanValue(std::size_t start) {
        // Between doubled quotes inside a longer value ("x ""yyyy"" y") it is text.
        if (!continued_) Add(start, Placeholder::Boolean, Surrounding::Unquoted);
    }

    // The Boolean placeholder written with its own quotes inside the piece: "yyyy" in an
    // apostrophe-quoted value, a bracketed name or a comment.
    void SearchQuotedWord(std::string_view text, ByteRange piece);

    // The string builder opens a value at its opening delimiter and closes it one past
    // its closing one; occurrences found in between record the value's extent. A quoted
    // value that opens right where one with the same quote closed continues it: the two
    // quotes between them are one quote escaped ('O''Brien', "say ""hi""").
    void OpenValue(std::size_t begin, char delimiter);
    void CloseValue(std::size_t end);

    std::size_t Limit() const { return limit_; }

    // Takes what `later` found, in a text that follows this one's from `offset` on, as
    // if this finder had gone on searching there.
    void Append(const PlaceholderFinder& later, std::size_t offset);

    // Forgets the occurrences that start inside one of `ranges` (ordered by position).
    void DropWithin(std::span<const ByteRange> ranges);

    const std::vector<Occurrence>& Found(Placeholder kind) const {
        return found_[static_cast<std::size_t>(kind)];
    }

  private:
    // Searches a stretch of placeholder bytes within the piece text[begin, end).
    void SearchRun(std::string_view text, std::size_t runBegin, std::size_t runEnd,
                   std::size_t begin, std::size_t end, Surrounding where, bool wholeQuotedValue,
                   bool wordFollows);
    void Add(std::size_t start, Placeholder kind, Surrounding where);

    std::size_t limit_;
    std::array<std::vector<Occurrence>, kPlaceholderKinds> found_;
    std::size_t valueBegin_ = kNoValue;
    std::size_t closedBegin_ = kNoValue;  // the value closed last
    std::size_t closedEnd_ = kNoValue;
    char closedDelimiter_ = 0;
    bool continued_ = false;  // the open value continues one closed at its opening quote
    std::vector<std::pair<Placeholder, std::size_t>> inValue_;  // found in the value
};

}  // namespace corvane::detail
