// The bulk skip of the SQL string builder over bytes it copies unchanged.
//
// Each byte value has a class: ordinary, a break keyword's first letter (which matters
// only at the start of a word) or special (a line break, a delimiter, the start of a
// comment, the comma, the lead byte of a separator written as a ChrW piece). The skip
// finds the next byte that is not ordinary, sixteen bytes at a time where the machine
// has vector instructions; the scalar loop is the reference the fast path must agree
// with, and is what other machines run.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The first position at or after `from` whose byte is not ordinary, or text.size().
inline std::size_t SkipOrdinaryScalar(std::string_view text, std::size_t from,
                                      const ByteClassTable& classes) {
    while (from < text.size() && classes[static_cast<unsigned char>(text[from])] == kOrdinary) {
        ++from;
    }
    return from;
}

#ifdef CORVANE_SCAN_SSE2
// The bytes of a sixteen-byte block that a builder's table may mark, as a bit mask: any
// byte below the space or above ASCII, the capital letters and [, and " ' , - /. Every
// byte the builder acts on is among these (its tests check each one); the others are
// ordinary whatever the table says, so only the marked ones are looked up.
class CandidateBytes {
  public:
    unsigned In(const char* at) const {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Signed compares: bytes above 0x7F are negative, so below the space.
        __m128i marked = _mm_cmplt_epi8(bytes, space_);
        marked =
            _mm_or_si128(marked, _mm_cmplt_epi8(_mm_sub_epi8(bytes, capitalsShift_), capitalsEnd_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, quote_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, apostrophe_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, comma_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, minus_));
        marked = _mm_or_si128(marked, _mm_cmpeq_epi8(bytes, slash_));
        return static_cast<unsigned>(_mm_movemask_epi8(marked));
    }

  private:
    const __m128i space_ = _mm_set1_epi8(' ');
    // 'A' to '[' moved to the bottom of the signed range, where one compare finds them.
    const __m128i capitalsShift_ = _mm_set1_epi8(static_cast<char>('A' - 128));
    const __m128i capitalsEnd_ = _mm_set1_epi8(static_cast<char>(-128 + ('[' - 'A' + 1)));
    const __m128i quote_ = _mm_set1_epi8('"');
    const __m128i apostrophe_ = _mm_set1_epi8('\'');
    const __m128i comma_ = _mm_set1_epi8(',');
    const __m128i minus_ = _mm_set1_epi8('-');
    const __m128i slash_ = _mm_set1_epi8('/');
};
#endif

// SkipOrdinaryScalar's answer, sixteen bytes at a time where vector instructions exist.
inline std::size_t SkipOrdinary(std::string_view text, std::size_t from,
                                const ByteClassTable& classes) {
#ifdef CORVANE_SCAN_SSE2
    const CandidateBytes candidates;
    while (text.size() - from >= 16) {
        for (unsigned marked = candidates.In(text.data() + from); marked != 0;
             marked &= marked - 1) {
            const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(marked));
            if (classes[static_cast<unsigned char>(text[at])] != kOrdinary) return at;
        }
        from += 16;
    }
#endif
    return SkipOrdinaryScalar(text, from, classes);
}

}  // namespace corvane::detail
