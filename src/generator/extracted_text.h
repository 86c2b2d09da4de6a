// The text a string variable holds while ExtractSql reads the code that builds it:
// plain text with markers where variables of unknown value are joined in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::detail {

// How a variable of unknown value stands in the text, recognised from what surrounds it.
enum class MarkerShape : std::uint8_t {
    Bare,          // v                    -> by the type its Dim line gives
    Apostrophes,   // "'" & v & "'"        -> "aaaa"
    Quoted,        // PQ(v, "'")           -> qqqq
    QuotedInApos,  // "'" & PQ(v,"'") & "'" -> "qqqq"
    Date,          // "#" & v & "#"        -> #11/11/11#
};

struct Marker {
    std::size_t pos;  // byte offset in the text where the marker stands
    MarkerShape shape;
    std::string name;  // folded, to look up its type
};

// Follows the delimited runs of an SQL text (quoted values, bracketed names, comments)
// from its start, to tell where a place stands; the places asked for never go back.
class SqlRuns {
  public:
    bool InsideDoubleQuotesAt(std::string_view text, std::size_t pos);
    // Inside a value between apostrophes: an apostrophe there ends the value.
    bool InsideApostrophesAt(std::string_view text, std::size_t pos);
    // Between the number signs of a date.
    bool InsideNumberSignsAt(std::string_view text, std::size_t pos);
    // Between the number signs of a date that closes after `pos` ("#" & v & "#"), not
    // after a stray one ("#" & v & "''").
    bool DateAround(std::string_view text, std::size_t pos);

  private:
    enum class State : std::uint8_t { Outside, Double, Apostrophe, Bracket, Line, Block, Hash };
    void ScanTo(std::string_view text, std::size_t pos);

    std::size_t scanned_ = 0;
    State state_ = State::Outside;
};

class ExtractedText {
  public:
    // Appends one operand of a join. A separate "'" or "#" operand that closes a
    // marker opened by the same piece turns the marker into its delimited shape; but an
    // opening "'" that ends a value of the SQL (as in '\n' & v) is that value's own
    // quote, and the variable stands bare.
    void AppendText(std::string_view text);
    void AppendVariable(std::string name, bool quoted);
    void AppendCopy(const ExtractedText& other);
    void Clear() { *this = ExtractedText{}; }

    // The memory the text takes, near enough: its bytes, and its markers with their names.
    std::size_t Bytes() const;

    // The text with each marker written out; `types` maps folded names to folded types,
    // `references` folded names to the reference of a query that the variable was
    // assigned from, which it stands for instead of a marker.
    std::string Render(const std::unordered_map<std::string, std::string>& types,
                       const std::unordered_map<std::string, std::string>& references = {}) const;

  private:
    enum class Piece : std::uint8_t { Other, Apostrophe, Hash, Variable, QuotedVariable };
    bool CloseDelimited(char delimiter);
    void Remember(Piece piece);

    std::string text_;
    std::vector<Marker> markers_;
    Piece last_ = Piece::Other;    // the operand appended last
    Piece before_ = Piece::Other;  // and the one before it
    SqlRuns runs_;                 // of text_, as far as the shapes have asked
};

}  // namespace corvane::detail
