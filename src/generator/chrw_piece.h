// How a character that cannot stand in a generated literal is written instead: as the
// VBA expression ChrW(n) that makes it at run time. VBA strings are UTF-16, so a code
// point above U+FFFF is its surrogate pair, each half a ChrW of its own.
#pragma once

#include <string>

namespace corvane::detail {

// The expression that makes the code point: "ChrW(321)" (decimal) for one up to U+FFFF,
// "ChrW(&HD83D) & ChrW(&HDE00)" (the two halves in hexadecimal) above it.
std::string ChrWExpression(char32_t codePoint);

// The same as it stands inside a generated literal: the literal is closed, the
// expression joined on and the literal reopened, as in `" & ChrW(321) & "`.
std::string ChrWLiteralPiece(char32_t codePoint);

}  // namespace corvane::detail
