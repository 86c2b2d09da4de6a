#include "literal_text.h"

#include <corvane/code_page.h>

#include "chrw_piece.h"
#include "line_break_piece.h"
#include "utf8.h"

namespace corvane::detail {

bool WrittenAsChrW(char32_t codePoint, CodePage page) {
    if (codePoint < 0x80) return false;
    if (codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029) return true;
    return !CodePageHolds(page, codePoint);
}

std::string LiteralContent(std::string_view text, CodePage page) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            out += "\"\"";
            ++i;
        } else if (c == '\r' || c == '\n') {
            const LineBreakPiece piece = LineBreakPieceAt(text, i);
            out += piece.code;
            i += piece.length;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++i;
        } else {
            const DecodedCodePoint decoded = DecodeCodePointAt(text, i);
            if (decoded.valid && WrittenAsChrW(decoded.codePoint, page)) {
                out += ChrWLiteralPiece(decoded.codePoint);
            } else {
                out.append(text, i, decoded.length);
            }
            i += decoded.length;
        }
    }
    return out;
}

void FindChrWCharacters(std::string_view text, ByteRange range, CodePage page,
                        std::vector<std::size_t>& positions) {
    for (std::size_t i = range.begin; i < range.end;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const DecodedCodePoint decoded = DecodeCodePointAt(text, i);
        if (decoded.valid && WrittenAsChrW(decoded.codePoint, page)) positions.push_back(i);
        i += decoded.length;
    }
}

}  // namespace corvane::detail
