#include "lexer_states.h"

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
        for (int b = 0; b < 256; ++b)
            of[s][b] = Step(static_cast<LexState>(s), static_cast<char>(b));
    }
    return of;
}();

// The bytes that move a state other than by settling it: any other byte takes each state
// where Settled says, whatever it is.
constexpr std::array<bool, 256> kMoves = [] {
    std::array<bool, 256> of{};
    for (const char c : {'"', '\'', '[', ']', '-', '/', '*', '\r', '\n'}) {
        of[static_cast<unsigned char>(c)] = true;
    }
    return of;
}();

constexpr LexState Settled(LexState state) { return kSteps[Index(state)]['x']; }

constexpr bool OtherBytesOnlySettle() {
    for (std::size_t s = 0; s < kLexStates; ++s) {
        for (int b = 0; b < 256; ++b) {
            if (!kMoves[b] && kSteps[s][b] != Settled(static_cast<LexState>(s))) return false;
        }
        // A run of such bytes settles a state once.
        if (Settled(Settled(static_cast<LexState>(s))) != Settled(static_cast<LexState>(s))) {
            return false;
        }
    }
    return true;
}
static_assert(OtherBytesOnlySettle());

// The line-start break at p, where the state is Outside after a line feed.
LineStartBreak BreakAt(std::string_view sql, std::size_t p, std::size_t active) {
    if (p >= sql.size() || ByteClasses()[static_cast<unsigned char>(sql[p])] != kKeywordLetter) {
        return {};
    }
    const int entry = KeywordStartingAt(sql, p, active);
    return entry < 0 ? LineStartBreak{} : LineStartBreak{p, static_cast<std::size_t>(entry)};
}

// The machines that lex a share from different start states, run side by side. Machines
// that reach the same state go on as one (their futures are the same), so a share costs
// little more than one machine after its first few delimiters.
class Machines {
  public:
    explicit Machines(bool fromOutsideOnly) {
        count_ = fromOutsideOnly ? 1 : kLexStates;
        for (std::size_t j = 0; j < count_; ++j) {
            state_[j] = static_cast<LexState>(j);
            starts_[j] = waiting_[j] = std::uint16_t(1u << j);
        }
    }

    void Settle() {
        for (std::size_t j = 0; j < count_; ++j) state_[j] = Settled(state_[j]);
        Merge();
    }

    void Step(char byte) {
        for (std::size_t j = 0; j < count_; ++j) {
            state_[j] = kSteps[Index(state_[j])][static_cast<unsigned char>(byte)];
        }
        Merge();
    }

    // Whether a machine outside still waits for its first line-start break.
    bool OutsideWaits() const {
        for (std::size_t j = 0; j < count_; ++j) {
            if (state_[j] == LexState::Outside && waiting_[j] != 0) return true;
        }
        return false;
    }

    // The line-start break found where the machines outside stand.
    void Found(const LineStartBreak& found, ShareLexing& lexing) {
        for (std::size_t j = 0; j < count_; ++j) {
            if (state_[j] != LexState::Outside) continue;
            for (std::size_t s = 0; s < kLexStates; ++s) {
                if ((waiting_[j] >> s) & 1) lexing.firstBreak[s] = found;
            }
            waiting_[j] = 0;
        }
    }

    void End(ShareLexing& lexing) const {
        for (std::size_t j = 0; j < count_; ++j) {
            for (std::size_t s = 0; s < kLexStates; ++s) {
                if ((starts_[j] >> s) & 1) lexing.endState[s] = state_[j];
            }
        }
    }

  private:
    void Merge() {
        for (std::size_t j = 1; j < count_; ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                if (state_[i] != state_[j]) continue;
                starts_[i] |= starts_[j];
                waiting_[i] |= waiting_[j];
                --count_;
                state_[j] = state_[count_];
                starts_[j] = starts_[count_];
                waiting_[j] = waiting_[count_];
                --j;
                break;
            }
        }
    }

    std::size_t count_;
    std::array<LexState, kLexStates> state_{};
    std::array<std::uint16_t, kLexStates> starts_{};   // the start states each machine stands for
    std::array<std::uint16_t, kLexStates> waiting_{};  // those of them with no break found yet
};

}  // namespace

LexState LexStep(LexState state, char byte) {
    return kSteps[Index(state)][static_cast<unsigned char>(byte)];
}

ShareLexing LexShare(std::string_view sql, std::size_t begin, std::size_t end, std::size_t active,
                     bool fromOutsideOnly) {
    ShareLexing lexing;
    Machines machines(fromOutsideOnly);
    // A line that starts at the share's start counts for the machines outside there.
    if (begin > 0 && sql[begin - 1] == '\n') {
        const LineStartBreak found = BreakAt(sql, begin, active);
        if (found.at != LineStartBreak::kNone) machines.Found(found, lexing);
    }
    for (std::size_t i = begin; i < end;) {
        std::size_t q = i;
        while (q < end && !kMoves[static_cast<unsigned char>(sql[q])]) ++q;
        if (q > i) machines.Settle();
        if (q == end) break;
        machines.Step(sql[q]);
        if (sql[q] == '\n' && q + 1 < end && machines.OutsideWaits()) {
            const LineStartBreak found = BreakAt(sql, q + 1, active);
            if (found.at != LineStartBreak::kNone) machines.Found(found, lexing);
        }
        i = q + 1;
    }
    machines.End(lexing);
    return lexing;
}

}  // namespace corvane::detail
