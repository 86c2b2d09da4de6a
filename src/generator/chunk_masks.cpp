// The SSE2 chunk masks, and the choice of the fastest maker the machine runs.
#include "chunk_masks.h"

#include "lexer_states.h"

#ifdef CORVANE_SSE2

#include <array>

namespace corvane::detail {

namespace {

struct Sse2 {
    using Vector = __m128i;
    static constexpr int kWidth = 16;
    static Vector Load(const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    static Vector Set(char c) { return _mm_set1_epi8(c); }
    static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
    static Vector Less(Vector a, Vector b) { return _mm_cmplt_epi8(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    static std::uint64_t Bits(Vector marked) {
        return static_cast<std::uint16_t>(_mm_movemask_epi8(marked));
    }
};

#ifdef CORVANE_AVX2
bool MachineHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

ChunkMasks ChunkMasksSse2(const char* at) { return MakeChunkMasks<Sse2>(at); }

std::uint64_t MovingBytesSse2(const char* at) { return MakeMovingBytes<Sse2>(at); }

MovingBytesMaker MovingBytesMakers() {
#ifdef CORVANE_AVX2
    static const bool hasAvx2 = MachineHasAvx2();
    if (hasAvx2) return MovingBytesAvx2;
#endif
    return MovingBytesSse2;
}

std::span<const ChunkMaker> ChunkMakers() {
#ifdef CORVANE_AVX2
    static const std::array<ChunkMaker, 2> kWithAvx2 = {ChunkMasksAvx2, ChunkMasksSse2};
    static const bool hasAvx2 = MachineHasAvx2();
    if (hasAvx2) return kWithAvx2;
#endif
    static const std::array<ChunkMaker, 1> kSse2 = {ChunkMasksSse2};
    return kSse2;
}

}  // namespace corvane::detail

#endif
