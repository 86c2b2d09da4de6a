#include "utf8.h"

#include <algorithm>

namespace corvane::detail {

std::string FoldedAscii(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = FoldAscii(c);
    return folded;
}

bool MatchesFoldedAt(std::string_view text, std::size_t pos, std::string_view lower) {
    if (pos > text.size() || text.size() - pos < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (FoldAscii(text[pos + i]) != lower[i]) return false;
    }
    return true;
}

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
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t PreviousCodePoint(std::string_view text, std::size_t pos, std::size_t floor) {
    if (pos <= floor) return floor;
    --pos;
    while (pos > floor && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

}  // namespace corvane::detail
