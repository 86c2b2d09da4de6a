// The operands of a VBA expression that joins text: string literals and the pieces that
// stand for fixed characters, and every other expression, read as a value the code
// joins in. A value keeps its own text; the escape and format wrappers around it
// (Replace(x, "'", "''"), PQ(x, ...), Format(d, ...), CStr, Str, Trim(Str(...))) are
// told apart from the value inside them, which is what a query parameter takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vba_tokens.h"

namespace corvane::detail {

enum class OperandKind : std::uint8_t {
    Text,   // a literal, a vb text constant or a Chr call of a fixed code: `text` holds it
    Name,   // one plain name: a string variable of the code or a value
    Value,  // any other expression
};

// What the wrappers around a value say about it.
enum class ValueWrapper : std::uint8_t {
    None,
    QuoteEscape,   // Replace(x, "'", "''"), Replace(x, """", """"""), PQ(x, ...)
    DateFormat,    // Format(d, "mm/dd/yyyy") and other patterns of dates and times
    NumberFormat,  // Format(n, "0.00"), Str(n), Trim(Str(n))
    TextOf,        // CStr(x), Format(x)
};

struct JoinedOperand {
    OperandKind kind;
    std::size_t first;  // tokens [first, last) of the statement
    std::size_t last;
    std::string text;  // Text: the characters it gives
    // Name and Value: the tokens of the value inside its wrappers.
    std::size_t innerFirst = 0;
    std::size_t innerLast = 0;
    ValueWrapper wrapper = ValueWrapper::None;
};

// Splits tokens [from, to) of a statement at the joins of texts: every & outside
// parentheses, and + where one side is a string literal (+ binds closer than &, so
// n + 1 stays one value). False when the expression has an empty operand.
bool ReadJoinedOperands(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                        std::size_t from, std::size_t to, std::vector<JoinedOperand>& operands);

// The value tokens [first, last) hold inside their escape and format wrappers.
JoinedOperand ReadValue(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                        std::size_t first, std::size_t last);

// Index past the parenthesis that closes the one at tokens[open]; tokens.size() + 1 when
// none closes it.
std::size_t PastClosingParenthesis(const VbaStatementReader& reader,
                                   const std::vector<VbaToken>& tokens, std::size_t open);

// The arguments of a call whose "(" stands at tokens[open] and whose ")" at close - 1,
// as token ranges split at commas outside parentheses.
struct TokenRange {
    std::size_t first;
    std::size_t last;
};
std::vector<TokenRange> CallArguments(const VbaStatementReader& reader,
                                      const std::vector<VbaToken>& tokens, std::size_t open,
                                      std::size_t close);

}  // namespace corvane::detail
