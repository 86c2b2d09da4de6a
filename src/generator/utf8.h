// Small text helpers shared by the generator stages. Text is UTF-8; word tests work on
// bytes because every byte of a non-ASCII code point counts as part of a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::detail {

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An ASCII letter, digit or underscore, or any byte of a non-ASCII code point.
inline bool IsWordByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '_' || byte >= 0x80;
}

// True for the second to fourth bytes of a code point's UTF-8 form.
inline bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte offset `count` code points after `from` (or the end of the text).
inline std::size_t SkipCodePoints(std::string_view text, std::size_t from, std::size_t count) {
    for (; count > 0 && from < text.size(); --count) {
        ++from;
        while (from < text.size() && IsContinuationByte(text[from])) ++from;
    }
    return from;
}

inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// `text` with its ASCII letters in lower case.
std::string FoldedAscii(std::string_view text);

// True when `text` at `pos` spells `lower` with ASCII letters compared without case.
// `lower` must be written in lower case.
bool MatchesFoldedAt(std::string_view text, std::size_t pos, std::string_view lower);

// Position of the first match of `lower` at or after `from`, folding ASCII letters; npos if none.
std::size_t FindFolded(std::string_view text, std::string_view lower, std::size_t from = 0);

// Number of code points in `text` (continuation bytes are not counted).
std::size_t CodePointCount(std::string_view text);

// Byte offset of the code point that starts before `pos`, not going below `floor`.
std::size_t PreviousCodePoint(std::string_view text, std::size_t pos, std::size_t floor);

}  // namespace corvane::detail

namespace corvane::detail {

// One code point read from UTF-8 text. A byte that does not start a well-formed sequence
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short) is
// read alone as U+FFFD with `valid` false, so a reader always moves on.
struct DecodedCodePoint {
    char32_t codePoint;
    std::size_t length;  // bytes taken, at least 1
    bool valid;
};

// The code point starting at text[pos]; pos must be below text.size().
DecodedCodePoint DecodeCodePointAt(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace corvane::detail
