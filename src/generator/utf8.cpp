/*
 * Compares and searches text without regard to ASCII case, and steps through, decodes and writes
 * UTF-8. The search tests the first byte in both cases before it runs the full comparison at that
 * position. Decoding picks a sequence form from the lead byte, gathers the payload bits, then
 * rejects values that the form alone cannot rule out. No state is kept between calls.
 */
#include "utf8.h"

#include <algorithm>
#include <optional>

namespace corvane::detail {

std::string FoldedAscii(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = FoldAscii(c);
    return folded;
}

// `lower` must already be folded, since only the bytes of `text` are folded here. Testing pos
// first keeps the unsigned subtraction from wrapping.
bool MatchesFoldedAt(std::string_view text, std::size_t pos, std::string_view lower) {
    if (pos > text.size() || text.size() - pos < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (FoldAscii(text[pos + i]) != lower[i]) return false;
    }
    return true;
}

// An empty `lower` is found at `from` itself, even at the end of the text, but not beyond it.
std::size_t FindFolded(std::string_view text, std::string_view lower, std::size_t from) {
    if (lower.empty()) return from <= text.size() ? from : std::string_view::npos;
    const char first = lower[0];
    const bool letter = first >= 'a' && first <= 'z';
    const char upper = letter ? static_cast<char>(first - 32) : first;
    for (std::size_t i = from; i + lower.size() <= text.size(); ++i) {
        const char c = text[i];
        if ((c == first || c == upper) && MatchesFoldedAt(text, i, lower)) return i;
    }
    return std::string_view::npos;
}

std::size_t CodePointCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Never goes below `floor`, even when the byte there is a continuation byte.
std::size_t PreviousCodePoint(std::string_view text, std::size_t pos, std::size_t floor) {
    if (pos <= floor) return floor;
    --pos;
    while (pos > floor && IsContinuationByte(text[pos])) --pos;
    return pos;
}

namespace {

// The well-formed UTF-8 sequences by their first byte: length, the bits the first byte
// carries, and the smallest code point of that length (a smaller one is an overlong form).
struct SequenceForm {
    std::size_t length;
    unsigned char valueBits;
    char32_t smallest;
};

// C0 and C1 could only begin overlong forms, and F5 and above only values past 0x10FFFF, so they
// have no form.
std::optional<SequenceForm> FormOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return SequenceForm{2, 0x1F, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF) return SequenceForm{3, 0x0F, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4) return SequenceForm{4, 0x07, 0x10000};
    return std::nullopt;
}

}  // namespace

// `pos` must be inside the text, as the first byte is read before any length check. E2 82 AC gives
// 0x2, then 0x82, then 0x20AC.
DecodedCodePoint DecodeCodePointAt(std::string_view text, std::size_t pos) {
    // The length of 1 lets a caller step past a bad byte and try again at the next.
    constexpr DecodedCodePoint kInvalid{0xFFFD, 1, false};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    if (byte(0) < 0x80) return {byte(0), 1, true};
    const std::optional<SequenceForm> form = FormOf(byte(0));
    if (!form || text.size() - pos < form->length) return kInvalid;
    char32_t value = byte(0) & form->valueBits;
    for (std::size_t i = 1; i < form->length; ++i) {
        if (!IsContinuationByte(text[pos + i])) return kInvalid;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // E0 80 AF yields 0x2F, below 0x800, and is refused as overlong; F4 90 80 80 yields 0x110000,
    // past the last code point.
    if (value < form->smallest || surrogate || value > 0x10FFFF) return kInvalid;
    return {value, form->length, true};
}

// 0xE9 takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace corvane::detail
