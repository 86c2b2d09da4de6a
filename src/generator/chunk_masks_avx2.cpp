// The AVX2 chunk masks. This file alone is compiled for AVX2; it runs only on machines
// that have it (ChunkMakers checks).
#include "chunk_masks.h"
#include "lexer_states.h"

#ifdef CORVANE_AVX2

#include <immintrin.h>

namespace corvane::detail {

namespace {

struct Avx2 {
    using Vector = __m256i;
    static constexpr int kWidth = 32;
    static Vector Load(const char* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    static Vector Set(char c) { return _mm256_set1_epi8(c); }
    static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
    static Vector Less(Vector a, Vector b) { return _mm256_cmpgt_epi8(b, a); }
    static Vector Sub(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static std::uint64_t Bits(Vector marked) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(marked));
    }
};

}  // namespace

ChunkMasks ChunkMasksAvx2(const char* at) { return MakeChunkMasks<Avx2>(at); }

std::uint64_t MovingBytesAvx2(const char* at) { return MakeMovingBytes<Avx2>(at); }

}  // namespace corvane::detail

#endif
