#include "chrw_piece.h"

#include <cstdio>

namespace corvane::detail {

namespace {

std::string HexChrW(unsigned unit) {
    char text[16];
    std::snprintf(text, sizeof text, "ChrW(&H%04X)", unit);
    return text;
}

}  // namespace

std::string ChrWExpression(char32_t codePoint) {
    if (codePoint <= 0xFFFF)
        return "ChrW(" + std::to_string(static_cast<unsigned>(codePoint)) + ")";
    const unsigned offset = static_cast<unsigned>(codePoint) - 0x10000;
    return HexChrW(0xD800 + (offset >> 10)) + " & " + HexChrW(0xDC00 + (offset & 0x3FF));
}

std::string ChrWLiteralPiece(char32_t codePoint) {
    return "\" & " + ChrWExpression(codePoint) + " & \"";
}

}  // namespace corvane::detail
