#include "vba_tokens.h"

#include <array>

#include "utf8.h"

namespace corvane::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

struct TextConstant {
    std::string_view name;  // folded
    std::string_view text;
};
constexpr std::array<TextConstant, 7> kTextConstants = {
    {{"vbcrlf", "\r\n"},
     {"vbnewline", "\r\n"},
     {"vbcr", "\r"},
     {"vblf", "\n"},
     {"vbtab", "\t"},
     {"vbnullstring", ""},
     {"vbnullchar", std::string_view("\0", 1)}}};

}  // namespace

std::optional<std::string_view> VbTextConstant(std::string_view name) {
    for (const TextConstant& constant : kTextConstants) {
        if (EqualsFolded(name, constant.name)) return constant.text;
    }
    return std::nullopt;
}

bool EqualsFolded(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && MatchesFoldedAt(text, 0, lower);
}

void AppendStringLiteralValue(std::string& out, std::string_view literal) {
    const std::string_view inside = literal.substr(1, literal.size() - 2);
    std::size_t from = 0;
    for (std::size_t quote; (quote = inside.find('"', from)) != std::string_view::npos;
         from = quote + 2) {
        out.append(inside, from, quote - from + 1);
    }
    out.append(inside, from);
}

TextPosition PositionOf(std::string_view source, std::size_t offset, TextPosition start) {
    std::int64_t line = start.line;
    std::size_t lineStart = 0;
    bool firstLine = true;
    for (std::size_t i = 0; i < offset && i < source.size(); ++i) {
        if (source[i] == '\n' ||
            (source[i] == '\r' && (i + 1 >= source.size() || source[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
            firstLine = false;
        }
    }
    const std::size_t end = offset < source.size() ? offset : source.size();
    const auto counted =
        static_cast<std::int64_t>(CodePointCount(source.substr(lineStart, end - lineStart)));
    return {line, (firstLine ? start.column : 1) + counted};
}

bool VbaStatementReader::Next(std::vector<VbaToken>& tokens) {
    tokens.clear();
    endedAtColon_ = false;
    if (error_) return false;
    while (pos_ < source_.size()) {
        const char c = source_[pos_];
        if (IsBlank(c)) {
            ++pos_;
        } else if (IsLineBreak(c)) {
            SkipLineBreak();
            if (!tokens.empty()) return true;
        } else if (c == ':' && !(pos_ + 1 < source_.size() && source_[pos_ + 1] == '=')) {
            ++pos_;
            if (!tokens.empty()) {
                endedAtColon_ = true;
                return true;
            }
        } else if (c == '\'') {
            SkipComment();
        } else if (c == '"') {
            if (!ReadString(tokens)) return false;
        } else if (c == '_' && ContinuationAt(pos_)) {
            ++pos_;
            while (pos_ < source_.size() && IsBlank(source_[pos_])) ++pos_;
            SkipLineBreak();
        } else if (IsNameStart(c)) {
            ReadName(tokens);
            const VbaToken& name = tokens.back();
            if (tokens.size() == 1 && EqualsFolded(Text(name), "rem")) {
                tokens.clear();
                SkipComment();
            }
        } else if (IsDigit(c)) {
            ReadNumber(tokens);
        } else {
            ReadSymbol(tokens);
        }
    }
    return !tokens.empty();
}

void VbaStatementReader::SkipLineBreak() {
    if (pos_ >= source_.size()) return;
    if (source_[pos_] == '\r') {
        ++pos_;
        if (pos_ < source_.size() && source_[pos_] == '\n') ++pos_;
    } else if (source_[pos_] == '\n') {
        ++pos_;
    }
}

// A comment runs to the end of its line; one that ends with " _" goes on over the next
// line, as the VBA editor reads it.
void VbaStatementReader::SkipComment() {
    while (true) {
        std::size_t end = pos_;
        while (end < source_.size() && !IsLineBreak(source_[end])) ++end;
        std::size_t last = end;
        while (last > pos_ && IsBlank(source_[last - 1])) --last;
        const bool continued =
            last > pos_ + 1 && source_[last - 1] == '_' && IsBlank(source_[last - 2]);
        pos_ = end;
        if (!continued || pos_ >= source_.size()) return;
        SkipLineBreak();
    }
}

// " _" followed only by blanks up to the end of the line joins the next line to this one.
bool VbaStatementReader::ContinuationAt(std::size_t pos) const {
    if (pos == 0 || !IsBlank(source_[pos - 1])) return false;
    std::size_t after = pos + 1;
    while (after < source_.size() && IsBlank(source_[after])) ++after;
    return after >= source_.size() || IsLineBreak(source_[after]);
}

bool VbaStatementReader::ReadString(std::vector<VbaToken>& tokens) {
    const std::size_t start = pos_;
    std::size_t i = pos_ + 1;
    while (true) {
        while (i < source_.size() && source_[i] != '"' && !IsLineBreak(source_[i])) ++i;
        if (i >= source_.size() || IsLineBreak(source_[i])) {
            error_ = VbaReadError{start, "this string has no closing double quote on its line"};
            return false;
        }
        if (i + 1 < source_.size() && source_[i + 1] == '"') {
            i += 2;  // a doubled quote stands for one quote inside the string
            continue;
        }
        break;
    }
    pos_ = i + 1;
    tokens.push_back({VbaTokenKind::String, start, pos_ - start});
    return true;
}

void VbaStatementReader::ReadName(std::vector<VbaToken>& tokens) {
    const std::size_t start = pos_;
    while (pos_ < source_.size() &&
           (IsNameStart(source_[pos_]) || IsDigit(source_[pos_]) || source_[pos_] == '_')) {
        ++pos_;
    }
    if (pos_ < source_.size() &&
        (source_[pos_] == '$' || source_[pos_] == '%' || source_[pos_] == '@')) {
        ++pos_;
    }
    tokens.push_back({VbaTokenKind::Name, start, pos_ - start});
}

void VbaStatementReader::ReadNumber(std::vector<VbaToken>& tokens) {
    const std::size_t start = pos_;
    while (pos_ < source_.size() && IsDigit(source_[pos_])) ++pos_;
    if (pos_ + 1 < source_.size() && source_[pos_] == '.' && IsDigit(source_[pos_ + 1])) {
        ++pos_;
        while (pos_ < source_.size() && IsDigit(source_[pos_])) ++pos_;
    }
    tokens.push_back({VbaTokenKind::Number, start, pos_ - start});
}

void VbaStatementReader::ReadSymbol(std::vector<VbaToken>& tokens) {
    const std::size_t start = pos_++;
    while (pos_ < source_.size() && IsContinuationByte(source_[pos_])) ++pos_;
    tokens.push_back({VbaTokenKind::Symbol, start, pos_ - start});
}

}  // namespace corvane::detail
