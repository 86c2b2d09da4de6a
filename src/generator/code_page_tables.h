// The Windows code pages 1250-1258 as data: for each, the code points of its bytes
// 0x80-0xFF. Bytes 0x00-0x7F are ASCII in every one of them. The tables are generated
// by scripts/code-page-tables.py and kept in the repository, so every build (the
// browser's included) has them without a converter library.
#pragma once

#include <span>

namespace corvane::detail {

struct CodePageEntry {
    char32_t codePoint;
    unsigned char byte;
};

// The entries of code page `number` (1250 to 1258), sorted by code point; bytes the
// page leaves undefined have none. Empty for any other number.
std::span<const CodePageEntry> UpperHalfOfWindowsCodePage(int number);

}  // namespace corvane::detail
