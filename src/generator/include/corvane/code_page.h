// The code pages generated text can be held to: which characters each one holds, and
// UTF-8 text written as the bytes of one. The tables are built in (no converter library),
// so every build of the program has the same ones.
#pragma once

#include <corvane/generator.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// Every choice of the code-page setting, in the order the settings list them.
std::span<const CodePage> CodePageChoices();

// The setting's name of a choice: "none", "ascii", "1250" to "1258".
std::string_view CodePageName(CodePage page);

// The choice with the given setting's name, if there is one (exact spelling).
std::optional<CodePage> CodePageNamed(std::string_view name);

// How messages name a choice: "ASCII", "code page 1250", ...; "no code page" for None.
std::string CodePageDescription(CodePage page);

// True when the code page has a byte for the code point. Every page holds U+0000 to
// U+007F. CodePage::None sets no limit and holds every code point.
bool CodePageHolds(CodePage page, char32_t codePoint);

// The first character of a text that a code page cannot hold, or a place where the text
// is not well-formed UTF-8. Line and column count from 1, in code points; a CR LF pair,
// a lone CR and a lone LF each end a line.
struct UnfitCharacter {
    char32_t codePoint;  // U+FFFD where the text is not UTF-8
    std::size_t line;
    std::size_t column;
    bool notUtf8;  // true when the bytes there are not well-formed UTF-8
};

struct EncodedText {
    std::string bytes;                    // the whole text in the code page; empty when unfit
    std::optional<UnfitCharacter> unfit;  // set when the text could not be written
};

// `utf8` written in the code page, byte for byte; line breaks are kept as they are.
// With CodePage::None the text is kept as UTF-8 (still checked to be well-formed).
EncodedText EncodeInCodePage(std::string_view utf8, CodePage page);

}  // namespace corvane
