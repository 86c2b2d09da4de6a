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

// A place where a share may start a piece of its own: a break keyword at the start of a
// line, outside any value or comment.
struct LineStartBreak {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t at = kNone;
    std::size_t entry = 0;  // in the keyword table
};

// What a share of the text, sql[begin, end), does from each state it may start in: the
// state it ends in, and the first line-start break in it, if any.
struct ShareLexing {
    std::array<LexState, kLexStates> endState{};
    std::array<LineStartBreak, kLexStates> firstBreak{};
};

// Lexes the share from every state (only from Outside when `fromOutsideOnly`), with the
// first `active` break keywords.
ShareLexing LexShare(std::string_view sql, std::size_t begin, std::size_t end, std::size_t active,
                     bool fromOutsideOnly);

}  // namespace corvane::detail
