#include "lexer_states.h"

#include <bit>
#include <unordered_map>
#include <vector>

#include "break_keywords.h"

namespace corvane::detail {

namespace {

constexpr std::size_t Index(LexState state) { return static_cast<std::size_t>(state); }

constexpr LexState OutsideStep(char byte) {
    switch (byte) {
        case '"':
            return LexState::DoubleQuoted;
        case '\'':
            return LexState::Apostrophe;
        case '[':
            return LexState::Bracketed;
        case '-':
            return LexState::AfterDash;
        case '/':
            return LexState::AfterSlash;
        default:
            return LexState::Outside;
    }
}

constexpr LexState Step(LexState state, char byte) {
    switch (state) {
        case LexState::AfterDash:
            return byte == '-' ? LexState::LineComment : OutsideStep(byte);
        case LexState::AfterSlash:
            return byte == '*' ? LexState::BlockComment : OutsideStep(byte);
        case LexState::Outside:
            return OutsideStep(byte);
        case LexState::DoubleQuoted:
            return byte == '"' ? LexState::Outside : state;
        case LexState::Apostrophe:
            return byte == '\'' ? LexState::Outside : state;
        case LexState::Bracketed:
            return byte == ']' ? LexState::Outside : state;
        case LexState::LineComment:
            return byte == '\r' || byte == '\n' ? LexState::Outside : state;
        case LexState::BlockComment:
            return byte == '*' ? LexState::BlockCommentStar : state;
        case LexState::BlockCommentStar:
            return byte == '/' ? LexState::Outside : byte == '*' ? state : LexState::BlockComment;
    }
    return state;
}

using StepTable = std::array<std::array<LexState, 256>, kLexStates>;
constexpr StepTable kSteps = [] {
    StepTable of{};
    for (std::size_t s = 0; s < kLexStates; ++s) {
        for (int b = 0; b < 256; ++b) {
            of[s][b] = Step(static_cast<LexState>(s), static_cast<char>(b));
        }
    }
    return of;
}();

// The bytes the lexer looks at, by class: 0 stands for every other byte, which only
// settles a state; the moving bytes are 1 on, and each again, from kAfterOthers on, for
// the byte taken after other bytes (settled first), so that every moving byte is one step.
constexpr std::size_t kAfterOthers = kLexMovingBytes.size() + 1;
constexpr std::size_t kClasses = 2 * kAfterOthers;
constexpr std::array<std::uint8_t, 256> kClassOf = [] {
    std::array<std::uint8_t, 256> of{};
    for (std::size_t i = 0; i < kLexMovingBytes.size(); ++i) {
        of[static_cast<unsigned char>(kLexMovingBytes[i])] = static_cast<std::uint8_t>(i + 1);
    }
    return of;
}();
constexpr char kSettlingByte = 'x';

constexpr char ByteOfClass(std::size_t c) {
    return c % kAfterOthers == 0 ? kSettlingByte : kLexMovingBytes[c % kAfterOthers - 1];
}

constexpr bool OtherBytesOnlySettle() {
    for (std::size_t s = 0; s < kLexStates; ++s) {
        const LexState settled = kSteps[s][static_cast<unsigned char>(kSettlingByte)];
        for (int b = 0; b < 256; ++b) {
            if (kClassOf[b] == 0 && kSteps[s][b] != settled) return false;
        }
        // A run of such bytes settles a state once.
        if (kSteps[Index(settled)][static_cast<unsigned char>(kSettlingByte)] != settled) {
            return false;
        }
    }
    return true;
}
static_assert(OtherBytesOnlySettle());
static_assert(kLexStates <= 16, "a state takes four bits of a tuple");

// The line-start break at p, where the state is Outside after a line feed.
LineStartBreak BreakAt(std::string_view sql, std::size_t p, std::size_t active) {
    if (p >= sql.size() || ByteClasses()[static_cast<unsigned char>(sql[p])] != kKeywordLetter) {
        return {};
    }
    const int entry = KeywordStartingAt(sql, p, active);
    return entry < 0 ? LineStartBreak{} : LineStartBreak{p, static_cast<std::size_t>(entry)};
}

// The state of a lexer started in each state, four bits each (start state s at bits 4s).
using Tuple = std::uint64_t;

LexState StateIn(Tuple tuple, std::size_t start) {
    return static_cast<LexState>((tuple >> (4 * start)) & 0xF);
}

// The lexers started in every state, run side by side as one machine over tuples of their
// states. A text reaches few distinct tuples, so each is numbered as it is first reached
// and its steps are remembered: a byte then costs one look-up, however many lexers.
class TupleMachine {
  public:
    explicit TupleMachine(Tuple start) { current_ = Number(start); }

    void Take(std::size_t byteClass) {
        std::int32_t next = nodes_[current_].next[byteClass];
        if (next < 0) {
            next = Number(Stepped(nodes_[current_].tuple, byteClass));
            nodes_[current_].next[byteClass] = next;
        }
        current_ = next;
    }

    Tuple Current() const { return nodes_[current_].tuple; }
    // One bit for each start state whose lexer stands outside.
    std::uint16_t Outside() const { return nodes_[current_].outside; }

  private:
    // Past this many tuples (a text made to reach many) the remembered steps start again.
    static constexpr std::size_t kMostNodes = 4096;

    struct Node {
        Tuple tuple;
        std::uint16_t outside;
        std::array<std::int32_t, kClasses> next;
    };

    static Tuple Stepped(Tuple tuple, std::size_t byteClass) {
        const auto byte = static_cast<unsigned char>(ByteOfClass(byteClass));
        Tuple next = 0;
        for (std::size_t s = 0; s < kLexStates; ++s) {
            LexState state = StateIn(tuple, s);
            if (byteClass > kAfterOthers) {
                state = kSteps[Index(state)][static_cast<unsigned char>(kSettlingByte)];
            }
            next |= Tuple{Index(kSteps[Index(state)][byte])} << (4 * s);
        }
        return next;
    }

    std::int32_t Number(Tuple tuple) {
        if (const auto found = numbers_.find(tuple); found != numbers_.end()) return found->second;
        if (nodes_.size() >= kMostNodes) {
            nodes_.clear();
            numbers_.clear();
        }
        Node node{tuple, 0, {}};
        node.next.fill(-1);
        for (std::size_t s = 0; s < kLexStates; ++s) {
            if (StateIn(tuple, s) == LexState::Outside) node.outside |= std::uint16_t(1u << s);
        }
        const auto number = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back(node);
        numbers_.emplace(tuple, number);
        return number;
    }

    std::vector<Node> nodes_;
    std::unordered_map<Tuple, std::int32_t> numbers_;
    std::int32_t current_;
};

// Calls take(q) for each moving byte of sql[begin, end), in order, while it returns true;
// false when it stopped.
template <class Take>
bool ForEachMovingByteScalar(std::string_view sql, std::size_t begin, std::size_t end,
                             Take&& take) {
    for (std::size_t q = begin; q < end; ++q) {
        if (kClassOf[static_cast<unsigned char>(sql[q])] != 0 && !take(q)) return false;
    }
    return true;
}

#ifdef CORVANE_SSE2
// The same, sixty-four bytes at a time.
template <class Take>
bool ForEachMovingByte(std::string_view sql, std::size_t begin, std::size_t end, Take&& take) {
    static const MovingBytesMaker make = MovingBytesMakers();
    constexpr std::size_t kChunk = 64;
    std::size_t at = begin;
    for (; end - at >= kChunk; at += kChunk) {
        for (std::uint64_t bits = make(sql.data() + at); bits != 0; bits &= bits - 1) {
            if (!take(at + static_cast<std::size_t>(std::countr_zero(bits)))) return false;
        }
    }
    return ForEachMovingByteScalar(sql, at, end, take);
}
#else
template <class Take>
bool ForEachMovingByte(std::string_view sql, std::size_t begin, std::size_t end, Take&& take) {
    return ForEachMovingByteScalar(sql, begin, end, take);
}
#endif

}  // namespace

LexState LexStep(LexState state, char byte) {
    return kSteps[Index(state)][static_cast<unsigned char>(byte)];
}

std::array<LexState, kLexStates> LexShare(std::string_view sql, std::size_t begin, std::size_t end,
                                          bool fromOutsideOnly) {
    Tuple start = 0;  // from Outside only: every lexer starts outside
    for (std::size_t s = 0; s < kLexStates && !fromOutsideOnly; ++s) start |= Tuple{s} << (4 * s);
    TupleMachine machine(start);
    std::size_t next = begin;  // the first byte not yet taken
    ForEachMovingByte(sql, begin, end, [&](std::size_t q) {
        machine.Take(kClassOf[static_cast<unsigned char>(sql[q])] + (q > next ? kAfterOthers : 0));
        next = q + 1;
        return true;
    });
    if (end > next) machine.Take(0);
    std::array<LexState, kLexStates> ends{};
    for (std::size_t s = 0; s < kLexStates; ++s) ends[s] = StateIn(machine.Current(), s);
    return ends;
}

LineStartBreak FirstLineStartBreak(std::string_view sql, std::size_t begin, std::size_t end,
                                   LexState state, std::size_t active) {
    if (begin > 0 && begin < end && sql[begin - 1] == '\n' && state == LexState::Outside) {
        const LineStartBreak found = BreakAt(sql, begin, active);
        if (found.at != LineStartBreak::kNone) return found;
    }
    LineStartBreak found;
    std::size_t next = begin;
    ForEachMovingByte(sql, begin, end, [&](std::size_t q) {
        if (q > next) state = kSteps[Index(state)][static_cast<unsigned char>(kSettlingByte)];
        state = kSteps[Index(state)][static_cast<unsigned char>(sql[q])];
        next = q + 1;
        if (sql[q] == '\n' && state == LexState::Outside && q + 1 < end) {
            found = BreakAt(sql, q + 1, active);
        }
        return found.at == LineStartBreak::kNone;
    });
    return found;
}

}  // namespace corvane::detail
