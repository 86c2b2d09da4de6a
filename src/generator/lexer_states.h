// Where the SQL line writer stands in the text, as far as its delimiters go: outside, or
// inside a double-quoted value, an apostrophe-quoted value, a bracketed name, a line
// comment or a block comment. A long text's shares learn, each on its own, what state they
// end in for every state they may start in; composed in order, these tell each share's
// state at its start without reading the text before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sse2.h"

namespace corvane::detail {

// The writer's states, one byte at a time. Two-byte delimiters take a state between
// their bytes: a dash or a slash outside may open a comment, and a star inside a block
// comment may close it.
enum class LexState : std::uint8_t {
    Outside,
    AfterDash,   // outside, after a "-" that may start "--"
    AfterSlash,  // outside, after a "/" that may start "/*"
    DoubleQuoted,
    Apostrophe,
    Bracketed,
    LineComment,
    BlockComment,
    BlockCommentStar,  // inside a block comment, after a "*" that may end it
};
inline constexpr std::size_t kLexStates = 9;

// The state after `byte` in `state`.
LexState LexStep(LexState state, char byte);

// The state a share of the text, sql[begin, end), ends in from each state it may start
// in (from Outside only when `fromOutsideOnly`, which every entry then holds).
std::array<LexState, kLexStates> LexShare(std::string_view sql, std::size_t begin, std::size_t end,
                                          bool fromOutsideOnly);

// A place where a share may start a piece of its own: a break keyword at the start of a
// line, outside any value or comment.
struct LineStartBreak {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t at = kNone;
    std::size_t entry = 0;  // in the keyword table
};

// The first line-start break in sql[begin, end) for the first `active` break keywords,
// lexed from `state` at `begin` (a line that starts at `begin` counts).
LineStartBreak FirstLineStartBreak(std::string_view sql, std::size_t begin, std::size_t end,
                                   LexState state, std::size_t active);

// The bytes that move a state other than by settling it (every other byte ends a "-", a
// "/" or a "*" that went before, and does nothing more): " ' [ ] - / * CR LF.
inline constexpr std::string_view kLexMovingBytes = "\"'[]-/*\r\n";

#ifdef CORVANE_SSE2
// One bit for each byte of kLexMovingBytes among the sixty-four at `at`, with SSE2 or AVX2
// (chunk_masks.h); MovingBytesMakers gives the fastest the machine runs.
std::uint64_t MovingBytesSse2(const char* at);
#ifdef CORVANE_AVX2
std::uint64_t MovingBytesAvx2(const char* at);
#endif
using MovingBytesMaker = std::uint64_t (*)(const char* at);
MovingBytesMaker MovingBytesMakers();
#endif

}  // namespace corvane::detail
