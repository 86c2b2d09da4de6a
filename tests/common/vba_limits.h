// VBA's hard limits, checked on a generated text: at most 1023 characters a line and 255
// a name. The names are the words of the code outside its string literals and comments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::testing {

inline constexpr std::size_t kVbaMaxLine = 1023;
inline constexpr std::size_t kVbaMaxName = 255;

// Where `text` (CR LF line ends) first passes one of the limits, or empty when it never does.
inline std::string VbaLimitBreach(std::string_view text) {
    const auto startsCodePoint = [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    };
    const auto isWordByte = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
               b == '_' || b >= 0x80;
    };
    std::size_t lineNumber = 0;
    for (std::size_t from = 0; from < text.size();) {
        ++lineNumber;
        std::size_t end = text.find("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        std::size_t characters = 0;
        for (char c : line) characters += startsCodePoint(c) ? 1 : 0;
        if (characters > kVbaMaxLine) {
            return "line " + std::to_string(lineNumber) + " has " + std::to_string(characters) +
                   " characters";
        }
        bool literal = false;
        for (std::size_t i = 0; i < line.size();) {
            const char c = line[i];
            if (literal) {
                const bool doubled = c == '"' && i + 1 < line.size() && line[i + 1] == '"';
                if (c == '"' && !doubled) literal = false;
                i += doubled ? 2 : 1;
            } else if (c == '"') {
                literal = true;
                ++i;
            } else if (c == '\'') {
                break;  // a comment runs to the end of the line
            } else if (isWordByte(c)) {
                const bool number = c >= '0' && c <= '9';
                std::size_t length = 0;
                for (; i < line.size() && isWordByte(line[i]); ++i) {
                    length += startsCodePoint(line[i]) ? 1 : 0;
                }
                if (!number && length > kVbaMaxName) {
                    return "line " + std::to_string(lineNumber) + " has a name of " +
                           std::to_string(length) + " characters";
                }
            } else {
                ++i;
            }
        }
        from = end + 2;
    }
    return {};
}

}  // namespace corvane::testing
