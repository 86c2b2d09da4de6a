// How a line break inside a value stands in a generated string literal: the literal is
// closed, vbCrLf (for a CR LF pair), vbCr or vbLf is joined on, and the literal reopens.
// No raw line break ever stands inside a generated literal.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::detail {

struct LineBreakPiece {
    std::string_view code;  // the text written in place of the break
    std::size_t length;     // how many characters of the break it stands for
};

// The piece for the line break (CR or LF) at text[pos]; a CR LF pair is one break.
inline LineBreakPiece LineBreakPieceAt(std::string_view text, std::size_t pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
        return {"\" & vbCrLf & \"", 2};
    }
    return {text[pos] == '\r' ? "\" & vbCr & \"" : "\" & vbLf & \"", 1};
}

}  // namespace corvane::detail
