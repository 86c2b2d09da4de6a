// The lexer states a long text's shares are lexed in, against the plain definition: the
// states one byte at a time from the text's start, and the piece starts that follow.
#include "lexer_states.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "break_keywords.h"
#include "parallel_jobs.h"
#include "sql_line_pieces.h"
#include "test_threads.h"

namespace corvane::testing {
namespace {

using detail::LexState;
using detail::LineStartBreak;

// Texts glued together from delimiters, their halves, line breaks and break keywords.
std::string RandomText(std::mt19937& random, int most) {
    static const std::vector<std::string> pieces = {
        "\"",        "'",  "[",  "]",  "-",    "--",          "/",    "*",
        "/*",        "*/", "\n", "\r", "\r\n", "WHERE ",      "AND ", "SELECT x",
        "ORDER BY ", "ON", "x",  "  ", ", ",   "\xE2\x80\xA8"};
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, most)(random);
    for (int i = 0; i < count; ++i) {
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    return text;
}

// The state before each byte of the text, and after its last, one byte at a time.
std::vector<LexState> StatesFrom(std::string_view text, std::size_t begin, std::size_t end,
                                 LexState state) {
    std::vector<LexState> states{state};
    for (std::size_t i = begin; i < end; ++i) states.push_back(state = LexStep(state, text[i]));
    return states;
}

// A break keyword at p that starts a line outside any value or comment.
LineStartBreak PlainBreakAt(std::string_view text, std::size_t p, LexState state,
                            std::size_t active) {
    if (state != LexState::Outside || p == 0 || p >= text.size() || text[p - 1] != '\n') return {};
    if (detail::ByteClasses()[static_cast<unsigned char>(text[p])] != detail::kKeywordLetter) {
        return {};
    }
    const int entry = detail::KeywordStartingAt(text, p, active);
    return entry < 0 ? LineStartBreak{} : LineStartBreak{p, static_cast<std::size_t>(entry)};
}

TEST(LexerStates, ASharesEndStateAndFirstBreakAreThoseOfOneByteAtATime) {
    std::mt19937 random(20270101);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = RandomText(random, 80);
        const std::size_t begin =
            std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        const std::size_t end =
            std::uniform_int_distribution<std::size_t>(begin, text.size())(random);
        const std::size_t active = detail::ActiveKeywordCount(text);
        const auto ends = detail::LexShare(text, begin, end, false);
        for (std::size_t s = 0; s < detail::kLexStates; ++s) {
            const std::vector<LexState> states =
                StatesFrom(text, begin, end, static_cast<LexState>(s));
            LineStartBreak first;
            for (std::size_t p = begin; p < end && first.at == LineStartBreak::kNone; ++p) {
                first = PlainBreakAt(text, p, states[p - begin], active);
            }
            const std::string what = ::testing::PrintToString(text) + " [" + std::to_string(begin) +
                                     ", " + std::to_string(end) + ") from state " +
                                     std::to_string(s);
            ASSERT_EQ(ends[s], states.back()) << what;
            if (s == 0) {
                ASSERT_EQ(detail::LexShare(text, begin, end, true)[s], states.back()) << what;
            }
            const LineStartBreak found =
                detail::FirstLineStartBreak(text, begin, end, static_cast<LexState>(s), active);
            ASSERT_EQ(found.at, first.at) << what;
            if (first.at != LineStartBreak::kNone) {
                ASSERT_EQ(found.entry, first.entry) << what;
            }
        }
    }
}

// Each share's first line-start break, judged by the states from the text's start, and
// none other: however many shares, on the tests' threads and in turn.
TEST(LexerStates, PieceStartsAreEachShareFirstLineStartBreak) {
    std::mt19937 random(20270102);
    TestThreads* threads = &SharedTestThreads();
    for (int round = 0; round < 1500; ++round) {
        const std::string text = RandomText(random, 120);
        const std::size_t active = detail::ActiveKeywordCount(text);
        const std::vector<LexState> states = StatesFrom(text, 0, text.size(), LexState::Outside);
        for (const detail::PieceLayout layout :
             {detail::PieceLayout{1, 3, threads}, detail::PieceLayout{1, 7},
              detail::PieceLayout{1, 100000, threads}}) {
            const std::size_t count = layout.CountFor(text.size());
            std::vector<std::size_t> expected;
            for (std::size_t k = 1; count >= 2 && k < count; ++k) {
                const std::size_t share = text.size() / count;
                const std::size_t end = k + 1 == count ? text.size() : (k + 1) * share;
                for (std::size_t p = k * share; p < end; ++p) {
                    if (PlainBreakAt(text, p, states[p], active).at != LineStartBreak::kNone) {
                        expected.push_back(p);
                        break;
                    }
                }
            }
            std::vector<std::size_t> found;
            for (const detail::PieceStart& start : detail::PieceStarts(text, active, layout)) {
                found.push_back(start.at);
            }
            ASSERT_EQ(found, expected)
                << ::testing::PrintToString(text) << " in up to " << layout.mostPieces << " pieces";
        }
    }
}

}  // namespace
}  // namespace corvane::testing
