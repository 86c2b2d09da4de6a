// A small reader of Visual Basic source: splits it into statements and each statement
// into tokens. Comments ("'" and Rem) are dropped, lines continued with " _" are joined,
// and ":" separates statements. Only what string-building code needs is told apart:
// names, string literals, whole numbers and single-character symbols.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::detail {

enum class VbaTokenKind : std::uint8_t {
    Name,    // a name, with a "$", "%" or "@" type character when one is attached
    String,  // a double-quoted literal, its quotes included
    Number,  // digits, with a decimal point and more digits when there are any
    Symbol,  // any other single character (a whole code point)
};

struct VbaToken {
    VbaTokenKind kind;
    std::size_t offset;  // byte offset in the source
    std::size_t length;  // in bytes
};

struct VbaReadError {
    std::size_t offset;
    std::string message;
};

class VbaStatementReader {
  public:
    explicit VbaStatementReader(std::string_view source) : source_(source) {}

    // Reads the next statement that has any token. Returns false at the end of the
    // source or when the source cannot be read (see error()).
    bool Next(std::vector<VbaToken>& tokens);

    // True when the statement just read ended at ":" with more of its line to follow.
    bool EndedAtColon() const { return endedAtColon_; }

    const std::optional<VbaReadError>& error() const { return error_; }

    std::string_view Text(const VbaToken& token) const {
        return source_.substr(token.offset, token.length);
    }

  private:
    void SkipLineBreak();
    void SkipComment();
    bool ContinuationAt(std::size_t pos) const;
    bool ReadString(std::vector<VbaToken>& tokens);
    void ReadName(std::vector<VbaToken>& tokens);
    void ReadNumber(std::vector<VbaToken>& tokens);
    void ReadSymbol(std::vector<VbaToken>& tokens);

    std::string_view source_;
    std::size_t pos_ = 0;
    bool endedAtColon_ = false;
    std::optional<VbaReadError> error_;
};

// The text of a string literal token: its quotes removed, each "" read as one quote.
void AppendStringLiteralValue(std::string& out, std::string_view literal);

// The text of the vb constants a string is built with (vbCrLf, vbNewLine, vbCr, vbLf,
// vbTab, vbNullString, vbNullChar), their names compared without case; nothing for any
// other name.
std::optional<std::string_view> VbTextConstant(std::string_view name);

// True when `name` is one of those text constants, in any case.
inline bool IsTextConstantName(std::string_view name) { return VbTextConstant(name).has_value(); }

// True when `text` equals `lower` with ASCII letters compared without case; `lower`
// must be written in lower case.
bool EqualsFolded(std::string_view text, std::string_view lower);

// The 1-based line and column (in code points) of a byte offset. CR LF, a lone CR and
// a lone LF each end a line. Counted in 64 bits: a text may hold more than 2^31 lines.
// `start` is where source[0] stands, for a source that is the rest of a longer text.
struct TextPosition {
    std::int64_t line;
    std::int64_t column;
};
TextPosition PositionOf(std::string_view source, std::size_t offset, TextPosition start = {1, 1});

}  // namespace corvane::detail
