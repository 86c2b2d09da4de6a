#include "joined_operands.h"

#include <corvane/extract_sql.h>

#include <optional>

#include "utf8.h"

namespace corvane::detail {

namespace {

bool IsSymbolAt(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                std::size_t i, std::string_view symbol) {
    return i < tokens.size() && tokens[i].kind == VbaTokenKind::Symbol &&
           reader.Text(tokens[i]) == symbol;
}

bool IsNameAt(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens, std::size_t i,
              std::initializer_list<std::string_view> lower) {
    if (i >= tokens.size() || tokens[i].kind != VbaTokenKind::Name) return false;
    for (std::string_view name : lower) {
        if (EqualsFolded(reader.Text(tokens[i]), name)) return true;
    }
    return false;
}

// Splits [from, to) at the symbol outside parentheses.
std::vector<TokenRange> SplitAt(const VbaStatementReader& reader,
                                const std::vector<VbaToken>& tokens, std::size_t from,
                                std::size_t to, std::string_view symbol) {
    std::vector<TokenRange> parts;
    int depth = 0;
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
        if (IsSymbolAt(reader, tokens, i, "(")) ++depth;
        if (IsSymbolAt(reader, tokens, i, ")")) --depth;
        if (depth == 0 && IsSymbolAt(reader, tokens, i, symbol)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, to});
    return parts;
}

// The characters a literal, a vb constant or a Chr call gives, read by the one reader
// of such pieces; nothing for any other operand.
std::optional<std::string> FixedText(const VbaStatementReader& reader,
                                     const std::vector<VbaToken>& tokens, TokenRange range) {
    const VbaToken& first = tokens[range.first];
    if (range.last == range.first + 1 && first.kind == VbaTokenKind::String) {
        std::string text;
        AppendStringLiteralValue(text, reader.Text(first));
        return text;
    }
    const bool constant = range.last == range.first + 1 && first.kind == VbaTokenKind::Name &&
                          VbTextConstant(reader.Text(first)).has_value();
    if (constant) return std::string(*VbTextConstant(reader.Text(first)));
    const bool chr = IsNameAt(reader, tokens, range.first, {"chr", "chr$", "chrw", "chrw$"}) &&
                     IsSymbolAt(reader, tokens, range.first + 1, "(") &&
                     PastClosingParenthesis(reader, tokens, range.first + 1) == range.last;
    if (!chr) return std::nullopt;
    const VbaToken& last = tokens[range.last - 1];
    const std::string piece =
        "x = " + std::string(reader.Text(
                     VbaToken{first.kind, first.offset, last.offset + last.length - first.offset}));
    const ExtractedSql read = ExtractSql(piece, "x");
    if (!read.ok) return std::nullopt;
    return read.sql;
}

bool HasLiteralPart(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                    const std::vector<TokenRange>& parts) {
    for (const TokenRange& part : parts) {
        if (part.last == part.first + 1 && tokens[part.first].kind == VbaTokenKind::String) {
            return true;
        }
    }
    (void)reader;
    return false;
}

// A Format pattern of dates and times names their parts with letters; one of numbers
// has none.
ValueWrapper FormatKind(const VbaStatementReader& reader, const VbaToken& pattern) {
    std::string text;
    AppendStringLiteralValue(text, reader.Text(pattern));
    for (char c : text) {
        switch (FoldAscii(c)) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 'n':
            case 's':
            case 'w':
            case 'q':
            case 't':
                return ValueWrapper::DateFormat;
            default:
                break;
        }
    }
    return ValueWrapper::NumberFormat;
}

bool IsStringOf(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                TokenRange range, std::string_view value) {
    if (range.last != range.first + 1 || tokens[range.first].kind != VbaTokenKind::String) {
        return false;
    }
    std::string text;
    AppendStringLiteralValue(text, reader.Text(tokens[range.first]));
    return text == value;
}

// One wrapper taken off [first, last), when the range is exactly one such call.
bool Unwrap(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
            JoinedOperand& operand) {
    const std::size_t first = operand.innerFirst;
    if (!IsSymbolAt(reader, tokens, first + 1, "(") ||
        PastClosingParenthesis(reader, tokens, first + 1) != operand.innerLast) {
        return false;
    }
    const std::vector<TokenRange> args =
        CallArguments(reader, tokens, first + 1, operand.innerLast);
    if (args.empty() || args[0].first == args[0].last) return false;
    ValueWrapper wrapper = ValueWrapper::None;
    if (IsNameAt(reader, tokens, first, {"replace", "replace$"}) && args.size() == 3 &&
        ((IsStringOf(reader, tokens, args[1], "'") && IsStringOf(reader, tokens, args[2], "''")) ||
         (IsStringOf(reader, tokens, args[1], "\"") &&
          IsStringOf(reader, tokens, args[2], "\"\"")))) {
        wrapper = ValueWrapper::QuoteEscape;
    } else if (IsNameAt(reader, tokens, first, {"pq"}) && args.size() == 2) {
        wrapper = ValueWrapper::QuoteEscape;
    } else if (IsNameAt(reader, tokens, first, {"format", "format$"}) && args.size() >= 1) {
        const bool pattern = args.size() >= 2 && args[1].last == args[1].first + 1 &&
                             tokens[args[1].first].kind == VbaTokenKind::String;
        if (args.size() >= 2 && !pattern) return false;
        wrapper = pattern ? FormatKind(reader, tokens[args[1].first]) : ValueWrapper::TextOf;
    } else if (IsNameAt(reader, tokens, first, {"cstr"}) && args.size() == 1) {
        wrapper = ValueWrapper::TextOf;
    } else if (IsNameAt(reader, tokens, first, {"str", "str$"}) && args.size() == 1) {
        wrapper = ValueWrapper::NumberFormat;
    } else if (IsNameAt(reader, tokens, first, {"trim", "trim$", "ltrim", "ltrim$"}) &&
               args.size() == 1 && IsNameAt(reader, tokens, args[0].first, {"str", "str$"})) {
        wrapper = ValueWrapper::NumberFormat;
    } else {
        return false;
    }
    // The outermost wrapper says most about the value: Replace(CStr(n), ...) is text.
    if (operand.wrapper == ValueWrapper::None) operand.wrapper = wrapper;
    operand.innerFirst = args[0].first;
    operand.innerLast = args[0].last;
    return true;
}

}  // namespace

JoinedOperand ReadValue(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                        std::size_t first, std::size_t last) {
    JoinedOperand operand{OperandKind::Value, first, last, {}, first, last};
    // (x) is x. Each level is a walk over the value, so only as many levels are taken
    // off as the reader of joined texts reads.
    for (int level = 0;
         level < kMaxExpressionNesting && IsSymbolAt(reader, tokens, operand.innerFirst, "(") &&
         PastClosingParenthesis(reader, tokens, operand.innerFirst) == operand.innerLast &&
         operand.innerLast - operand.innerFirst > 2;
         ++level) {
        ++operand.innerFirst;
        --operand.innerLast;
    }
    for (int level = 0; level < kMaxExpressionNesting && Unwrap(reader, tokens, operand); ++level) {
    }
    if (last == first + 1 && tokens[first].kind == VbaTokenKind::Name) {
        operand.kind = OperandKind::Name;
    }
    return operand;
}

std::size_t PastClosingParenthesis(const VbaStatementReader& reader,
                                   const std::vector<VbaToken>& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (IsSymbolAt(reader, tokens, i, "(")) ++depth;
        if (IsSymbolAt(reader, tokens, i, ")") && --depth == 0) return i + 1;
    }
    return tokens.size() + 1;
}

std::vector<TokenRange> CallArguments(const VbaStatementReader& reader,
                                      const std::vector<VbaToken>& tokens, std::size_t open,
                                      std::size_t close) {
    if (close <= open + 2) return {};  // f()
    return SplitAt(reader, tokens, open + 1, close - 1, ",");
}

bool ReadJoinedOperands(const VbaStatementReader& reader, const std::vector<VbaToken>& tokens,
                        std::size_t from, std::size_t to, std::vector<JoinedOperand>& operands) {
    operands.clear();
    for (const TokenRange& joined : SplitAt(reader, tokens, from, to, "&")) {
        std::vector<TokenRange> parts = SplitAt(reader, tokens, joined.first, joined.last, "+");
        if (parts.size() > 1 && !HasLiteralPart(reader, tokens, parts)) parts = {joined};
        for (const TokenRange& part : parts) {
            if (part.first == part.last) return false;
            if (std::optional<std::string> text = FixedText(reader, tokens, part)) {
                operands.push_back({OperandKind::Text, part.first, part.last, std::move(*text)});
                continue;
            }
            operands.push_back(ReadValue(reader, tokens, part.first, part.last));
        }
    }
    return true;
}

}  // namespace corvane::detail
