// Text as it stands between the double quotes of a generated literal: the one rule for
// SQL runs, the database path and every other literal the generator writes.
//
// A double quote is doubled; a line break is joined on as a vbCrLf, vbCr or vbLf piece
// (line_break_piece.h); a character the VBA editor could not hold is joined on as a ChrW
// piece (chrw_piece.h). No raw line break and no such character ever stands inside a
// generated literal.
#pragma once

#include <corvane/generator.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "byte_range.h"

namespace corvane::detail {

// True when the character is written as a ChrW piece in a literal held to `page`: the
// separators U+0085, U+2028 and U+2029 always (the editor breaks lines at them whatever
// its code page), any other character when the code page has no byte for it.
bool WrittenAsChrW(char32_t codePoint, CodePage page);

// The content of a literal that makes `text`.
std::string LiteralContent(std::string_view text, CodePage page);

// Appends to `positions`, in order, the byte offsets within text[range) of the characters
// written as ChrW pieces. Bytes that are not well-formed UTF-8 are not converted: they
// stand as they are, and whoever writes the text in a code page reports them.
void FindChrWCharacters(std::string_view text, ByteRange range, CodePage page,
                        std::vector<std::size_t>& positions);

}  // namespace corvane::detail
