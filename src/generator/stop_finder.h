// The bulk skip of the SQL line writer over bytes it copies unchanged: the stop finder
// names the places where the writer may act (MayActAt), sixty-four bytes at a time where
// the machine has vector instructions. Both finders answer the same questions in the same
// way; the scalar one is what other machines run, and what the vector one must agree with.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "sse2.h"
#include "utf8.h"

namespace corvane::detail {

// The break keywords' first words are two to seven letters long, start with a capital
// and are followed by a space.
inline constexpr std::size_t kShortestKeywordWord = 2;
inline constexpr std::size_t kLongestKeywordWord = 7;

// The placeholders searched in runs are made of a, q, 1 (and A, Q: all bytes whose low
// four bits are 1), # and /, and the shortest takes four bytes (placeholders.cpp checks
// both against its table of kinds). Plain constants, not an array: the vector paths use
// no library functions (see chunk_masks.h).
inline constexpr char kPlaceholderLowNibble = 0x01;
inline constexpr char kPlaceholderHash = '#';
inline constexpr char kPlaceholderSlash = '/';
inline constexpr std::size_t kPlaceholderRun = 4;

// Whether the byte may belong to a placeholder searched in runs: loosely (a few other
// bytes pass too), as the vector path can test it in few steps.
inline constexpr bool MayBePlaceholderByte(char c) {
    return (c & 0x0F) == kPlaceholderLowNibble || c == kPlaceholderHash || c == kPlaceholderSlash;
}

// Whether kPlaceholderRun bytes that may belong to a placeholder start at p: the bare
// text the builder writes needs the placeholder search only where it holds such a run.
inline bool PlaceholderRunAt(std::string_view text, std::size_t p) {
    if (text.size() - p < kPlaceholderRun) return false;
    for (std::size_t k = 0; k < kPlaceholderRun; ++k) {
        if (!MayBePlaceholderByte(text[p + k])) return false;
    }
    return true;
}

// Whether the builder may act at p: a byte below the space or above ASCII, a quote, an
// apostrophe or a bracket, a comma before a space, "--", "/*", the start of a placeholder
// run, or a capital after no ASCII letter with something other than a space before a
// space within a keyword's length. Every place the builder acts on is one of these (the
// scan tests hold the fast scan to the reference); the tests are loose where that makes
// the vector path cheap.
inline bool MayActAt(std::string_view text, std::size_t p) {
    const auto byte = static_cast<unsigned char>(text[p]);
    const auto next = [&](std::size_t k) { return p + k < text.size() ? text[p + k] : '\0'; };
    switch (byte) {
        case '"':
        case '\'':
        case '[':
            return true;
        case ',':
            return next(1) == ' ';
        case '-':
            return next(1) == '-';
        case '/':
            return next(1) == '*';
        default:
            break;
    }
    if (byte < ' ' || byte >= 0x80 || PlaceholderRunAt(text, p)) return true;
    if (byte < 'A' || byte > 'Z') return false;
    if (p > 0 && IsAsciiLetter(text[p - 1])) return false;
    for (std::size_t k = kShortestKeywordWord - 1; k < kLongestKeywordWord; ++k) {
        if (next(k) != ' ' && next(k + 1) == ' ') return true;
    }
    return false;
}

// The first position at or after `from` where the builder may act, one byte at a time.
inline std::size_t NextCandidateScalar(std::string_view text, std::size_t from) {
    while (from < text.size() && !MayActAt(text, from)) ++from;
    return from;
}

// NextCandidateScalar's answers, one byte at a time.
class ScalarStopFinder {
  public:
    explicit ScalarStopFinder(std::string_view text) : text_(text) {}

    std::size_t Next(std::size_t from) const { return NextCandidateScalar(text_, from); }

    // Whether a placeholder run starts at p, the position Next returned last.
    bool PlaceholderRunAtStop(std::size_t p) const { return PlaceholderRunAt(text_, p); }

    // Whether a placeholder run may start in text[begin, end - kPlaceholderRun].
    bool MayHoldRun(std::size_t begin, std::size_t end) const {
        return end - begin >= kPlaceholderRun;
    }

  private:
    std::string_view text_;
};

#ifdef CORVANE_SSE2
// What the vector path learns of sixty-four bytes, one bit a byte (bit i: the byte at
// i). Made from the bytes at [at, at + 65).
struct ChunkMasks {
    std::uint64_t letter = 0;       // an ASCII letter
    std::uint64_t capital = 0;      // A to Z
    std::uint64_t spaceAfter = 0;   // a space follows
    std::uint64_t special = 0;      // below the space, above ASCII, " ' [, ", ", -- and /*
    std::uint64_t placeholder = 0;  // MayBePlaceholderByte
};

// ChunkMasks with SSE2, sixteen bytes a step.
ChunkMasks ChunkMasksSse2(const char* at);
#ifdef CORVANE_AVX2
// The same with AVX2, thirty-two bytes a step.
ChunkMasks ChunkMasksAvx2(const char* at);
#endif

using ChunkMaker = ChunkMasks (*)(const char* at);
// Every maker this machine can run, the fastest first; each makes the same masks.
std::span<const ChunkMaker> ChunkMakers();

// The scalar finder's answers, sixty-four bytes at a time. The writer asks for each stop
// in turn, from a little past the one before, so the candidates of the chunk last looked
// at are kept for the next question, and the masks of the chunk after it (whose word ends
// finish the chunk's keywords). The last two chunks' worth of text goes to the scalar
// finder, as a chunk's masks read past its end.
class VectorStopFinder {
  public:
    explicit VectorStopFinder(std::string_view text, ChunkMaker make = ChunkMakers().front())
        : make_(make), text_(text), scalar_(text) {}

    std::size_t Next(std::size_t from) {
        for (;;) {
            if (InChunk(from)) {
                const std::uint64_t left =
                    candidates_ & (~std::uint64_t{0} << (from - chunkStart_));
                if (left != 0)
                    return chunkStart_ + static_cast<std::size_t>(std::countr_zero(left));
                from = chunkStart_ + kChunk;
            }
            // Chunks stand on a grid of 64 bytes from the text's start, so that a question
            // from the chunk after the current one finds its masks already made. A chunk's
            // candidates need the masks of the chunk after it.
            const std::size_t at = from - from % kChunk;
            if (text_.size() - at < 2 * kChunk + 1) return scalar_.Next(from);
            Load(at);
        }
    }

    bool PlaceholderRunAtStop(std::size_t p) const {
        if (InChunk(p)) return ((runs_ >> (p - chunkStart_)) & 1) != 0;
        return scalar_.PlaceholderRunAtStop(p);
    }

    // False only when the range lies in the chunk last looked at and no run starts there.
    bool MayHoldRun(std::size_t begin, std::size_t end) const {
        if (end - begin < kPlaceholderRun) return false;
        if (!InChunk(begin) || end - chunkStart_ > kChunk) return true;
        const std::size_t starts = end - begin - kPlaceholderRun + 1;
        const std::uint64_t range =
            (starts >= kChunk ? ~std::uint64_t{0} : (std::uint64_t{1} << starts) - 1)
            << (begin - chunkStart_);
        return (runs_ & range) != 0;
    }

  private:
    static constexpr std::size_t kChunk = 64;
    static constexpr std::size_t kPrefetchAhead = 16 * kChunk;
    static constexpr std::size_t kNone = SIZE_MAX;

    bool InChunk(std::size_t p) const {
        return chunkStart_ != kNone && p >= chunkStart_ && p - chunkStart_ < kChunk;
    }

    void Load(std::size_t at) {
        const bool follows = chunkStart_ != kNone && at == chunkStart_ + kChunk;
        const ChunkMasks current = follows ? next_ : make_(text_.data() + at);
        next_ = make_(text_.data() + at + kChunk);
        // The text is read once, front to back, between the writer's writes: asking for
        // it well ahead keeps the reads from waiting on memory.
        _mm_prefetch(text_.data() + at + kPrefetchAhead, _MM_HINT_T0);
        chunkStart_ = at;
        const auto before = [&](std::uint64_t bits, bool first) {
            return (bits << 1) | std::uint64_t{first};
        };
        const bool letterBefore = at > 0 && IsAsciiLetter(text_[at - 1]);
        const bool spaceAt = text_[at] == ' ';
        const std::uint64_t wordStarts = ~before(current.letter, letterBefore);
        // Something other than a space before a space at p + k, for k from 1 to 6.
        const std::uint64_t ends = ~before(current.spaceAfter, spaceAt) & current.spaceAfter;
        const std::uint64_t endsAfter =
            ~before(next_.spaceAfter, current.spaceAfter >> 63) & next_.spaceAfter;
        std::uint64_t near = 0;
        for (std::size_t k = kShortestKeywordWord - 1; k < kLongestKeywordWord; ++k) {
            near |= (ends >> k) | (endsAfter << (kChunk - k));
        }
        // Placeholder bytes at p and the three after it.
        std::uint64_t runs = current.placeholder;
        for (std::size_t k = 1; k < kPlaceholderRun; ++k) {
            runs &= (current.placeholder >> k) | (next_.placeholder << (kChunk - k));
        }
        runs_ = runs;
        candidates_ = current.special | runs | (current.capital & wordStarts & near);
    }

    std::size_t chunkStart_ = kNone;
    std::uint64_t candidates_ = 0;
    std::uint64_t runs_ = 0;  // where placeholder runs start
    ChunkMasks next_;
    ChunkMaker make_;
    std::string_view text_;
    ScalarStopFinder scalar_;
};

// The finder the writer uses: the vector one where the machine has the instructions.
using StopFinder = VectorStopFinder;
#else
using StopFinder = ScalarStopFinder;
#endif

}  // namespace corvane::detail
