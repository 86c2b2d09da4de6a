// How a line break inside a value stands in a generated string literal: the literal is
// closed, vbCrLf (for a CR LF pair), vbCr or vbLf is joined on, and the literal reopens.
// The separators VBA's editor cannot hold in a literal at all (it reads an ANSI code
// page), U+0085, U+2028 and U+2029, are joined on as ChrW pieces the same way
// (ChrWLiteralPiece). No raw line break ever stands inside a generated literal.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::detail {

struct LineBreakPiece {
    std::string_view code;  // the text written in place of the break
    std::size_t length;     // how many bytes of the text it stands for
};

// The piece for the line break (CR or LF) at text[pos]; a CR LF pair is one break.
inline LineBreakPiece LineBreakPieceAt(std::string_view text, std::size_t pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
        return {"\" & vbCrLf & \"", 2};
    }
    return {text[pos] == '\r' ? "\" & vbCr & \"" : "\" & vbLf & \"", 1};
}

// True for the first bytes of the separators written as ChrW pieces.
inline constexpr bool MayStartWideBreak(char c) { return c == '\xC2' || c == '\xE2'; }

struct WideBreak {
    char32_t codePoint;
    std::size_t length;  // in bytes; 0 when no such separator stands there
};

// The U+0085, U+2028 or U+2029 at text[pos].
inline WideBreak WideBreakAt(std::string_view text, std::size_t pos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("\xC2\x85")) return {0x85, 2};
    if (rest.starts_with("\xE2\x80\xA8")) return {0x2028, 3};
    if (rest.starts_with("\xE2\x80\xA9")) return {0x2029, 3};
    return {0, 0};
}

}  // namespace corvane::detail
