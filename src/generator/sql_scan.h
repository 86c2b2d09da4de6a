// The bulk skip of the SQL string builder over bytes it copies unchanged.
//
// Each byte value has a class: ordinary, a break keyword's first letter (which matters
// only at the start of a word) or special (a line break, a delimiter, the start of a
// comment, the comma, the lead byte of a separator written as a ChrW piece). The skip
// finds the next byte the scan acts on, sixteen bytes at a time where the machine has
// vector instructions; the scalar loop is the reference the fast path must agree with,
// and is what other machines run.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utf8.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SCAN_SSE2 1
#endif

namespace corvane::detail {

enum ByteClass : std::uint8_t { kOrdinary, kKeywordLetter, kSpecial };
using ByteClassTable = std::array<ByteClass, 256>;

// How the builder looks for the next byte to act on; every choice writes the same text.
enum class SqlScan : std::uint8_t {
    Fast,       // bulk skips, keywords looked up only where a word starts
    Reference,  // one byte at a time, every keyword tried: the plain definition
};

// Whether the scan acts on the byte at p: a special byte, or a keyword letter that
// starts a word (inside a word it cannot start a keyword).
inline bool StopsAt(std::string_view text, std::size_t p, const ByteClassTable& classes) {
    const ByteClass kind = classes[static_cast<unsigned char>(text[p])];
    return kind == kSpecial || (kind == kKeywordLetter &&
                                (p == 0 || !IsWordByte(static_cast<unsigned char>(text[p - 1]))));
}

// The first position at or after `from` where the scan stops, or text.size(), one byte
// at a time.
inline std::size_t NextStopScalar(std::string_view text, std::size_t from,
                                  const ByteClassTable& classes) {
    while (from < text.size() && !StopsAt(text, from, classes)) ++from;
    return from;
}

#ifdef CORVANE_SCAN_SSE2
// The bytes of a sixteen-byte block where the scan may stop, as a bit mask: any byte
// below the space or above ASCII, the capital letters where no word byte comes before
// them, and [ " ' , - /. Every byte the builder acts on is among these (its tests
// check each one), so only the marked ones need a look.
class CandidateBytes {
  public:
    // `at` and the byte before it are read.
    unsigned In(const char* at) const {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1));
        // Signed compares: bytes above 0x7F are negative, so below the space.
        __m128i marked = _mm_cmplt_epi8(bytes, space_);
        const __m128i capital = Below(_mm_sub_epi8(bytes, capitalsShift_), capitalsEnd_);
        marked = _mm_or_si128(marked, _mm_andnot_si128(WordBytes(before), capital));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, bracket_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, quote_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, apostrophe_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, comma_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, minus_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, slash_));
        return static_cast<unsigned>(_mm_movemask_epi8(marked));
    }

  private:
    static __m128i Below(__m128i a, __m128i b) { return _mm_cmplt_epi8(a, b); }

    // IsWordByte for each byte: ASCII letters, digits and _, and every byte above ASCII.
    __m128i WordBytes(__m128i bytes) const {
        __m128i word = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
        const __m128i lower = _mm_or_si128(bytes, caseBit_);
        word = _mm_or_si128(word, Below(_mm_sub_epi8(lower, lettersShift_), lettersEnd_));
        word = _mm_or_si128(word, Below(_mm_sub_epi8(bytes, digitsShift_), digitsEnd_));
        return _mm_or_si128(word, _mm_cmpeq_epi8(bytes, underscore_));
    }

    // A range moved to the bottom of the signed range, where one compare finds it.
    static __m128i Shift(char first) { return _mm_set1_epi8(static_cast<char>(first - 128)); }
    static __m128i End(int count) { return _mm_set1_epi8(static_cast<char>(-128 + count)); }

    const __m128i space_ = _mm_set1_epi8(' ');
    const __m128i capitalsShift_ = Shift('A');
    const __m128i capitalsEnd_ = End(26);
    const __m128i caseBit_ = _mm_set1_epi8(0x20);
    const __m128i lettersShift_ = Shift('a');
    const __m128i lettersEnd_ = End(26);
    const __m128i digitsShift_ = Shift('0');
    const __m128i digitsEnd_ = End(10);
    const __m128i underscore_ = _mm_set1_epi8('_');
    const __m128i bracket_ = _mm_set1_epi8('[');
    const __m128i quote_ = _mm_set1_epi8('"');
    const __m128i apostrophe_ = _mm_set1_epi8('\'');
    const __m128i comma_ = _mm_set1_epi8(',');
    const __m128i minus_ = _mm_set1_epi8('-');
    const __m128i slash_ = _mm_set1_epi8('/');
};
#endif

// NextStopScalar's answers, sixteen bytes at a time where vector instructions exist.
// The scan asks for each stop in turn, from a little past the one before, so the marks
// of the block last looked at are kept for the next question.
class StopFinder {
  public:
    StopFinder(std::string_view text, const ByteClassTable& classes)
        : text_(text), classes_(classes) {}

    std::size_t Next(std::size_t from) {
#ifdef CORVANE_SCAN_SSE2
        if (from == 0) {  // a block's marks need the byte before the block
            if (text_.empty() || StopsAt(text_, 0, classes_)) return 0;
            from = 1;
        }
        for (;;) {
            if (from >= blockStart_ && from - blockStart_ < kBlock) {
                for (unsigned left = marked_ & (~0u << (from - blockStart_)); left != 0;
                     left &= left - 1) {
                    const std::size_t at = blockStart_ + std::countr_zero(left);
                    if (StopsAt(text_, at, classes_)) return at;
                }
                from = blockStart_ + kBlock;
            }
            if (text_.size() - from < kBlock) break;
            blockStart_ = from;
            marked_ = candidates_.In(text_.data() + from);
        }
#endif
        return NextStopScalar(text_, from, classes_);
    }

  private:
    static constexpr std::size_t kBlock = 16;
    std::string_view text_;
    const ByteClassTable& classes_;
#ifdef CORVANE_SCAN_SSE2
    CandidateBytes candidates_;
    std::size_t blockStart_ = SIZE_MAX;  // none yet
    unsigned marked_ = 0;
#endif
};

}  // namespace corvane::detail
