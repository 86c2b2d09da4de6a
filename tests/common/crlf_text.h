// Text with CR LF line ends, as the generator writes it and the windows hand it over.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

// The lines joined with CR LF after each one, the last included.
inline std::string JoinCrLf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) (text += line) += "\r\n";
    return text;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) (text += line) += "\r\n";
    return text;
}

// `text` with each LF that has no CR before it made a CR LF.
inline std::string LfToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

}  // namespace corvane::testing
