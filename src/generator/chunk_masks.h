// How ChunkMasks are made, written once over the operations of a vector width; each
// vector path instantiates it in its own file, compiled for its instructions. Everything
// here has internal linkage, so no code built for wider instructions can leak into the
// rest of the program.
#pragma once

#include <cstdint>

#include "stop_finder.h"

#ifdef CORVANE_SSE2

namespace corvane::detail {
namespace {

// Bytes in [first, first + count): the range moved to the bottom of the signed range,
// where one compare finds it.
template <class Ops>
typename Ops::Vector InRange(typename Ops::Vector bytes, char first, int count) {
    const auto shifted = Ops::Sub(bytes, Ops::Set(static_cast<char>(first - 128)));
    return Ops::Less(shifted, Ops::Set(static_cast<char>(-128 + count)));
}

template <class Ops>
typename Ops::Vector Is(typename Ops::Vector bytes, char c) {
    return Ops::Equal(bytes, Ops::Set(c));
}

template <class Ops>
typename Ops::Vector PlaceholderBytes(typename Ops::Vector bytes) {
    const auto lowBits = Ops::And(bytes, Ops::Set(0x0F));
    auto marked = Is<Ops>(lowBits, kPlaceholderLowNibble);
    marked = Ops::Or(marked, Is<Ops>(bytes, kPlaceholderHash));
    return Ops::Or(marked, Is<Ops>(bytes, kPlaceholderSlash));
}

template <class Ops>
typename Ops::Vector Specials(typename Ops::Vector bytes, typename Ops::Vector next,
                              typename Ops::Vector spaceNext) {
    // Signed compare: bytes above 0x7F are negative, so below the space.
    auto marked = Ops::Less(bytes, Ops::Set(' '));
    marked = Ops::Or(marked, Is<Ops>(bytes, '"'));
    marked = Ops::Or(marked, Is<Ops>(bytes, '\''));
    marked = Ops::Or(marked, Is<Ops>(bytes, '['));
    marked = Ops::Or(marked, Ops::And(Is<Ops>(bytes, ','), spaceNext));
    marked = Ops::Or(marked, Ops::And(Is<Ops>(bytes, '-'), Is<Ops>(next, '-')));
    return Ops::Or(marked, Ops::And(Is<Ops>(bytes, '/'), Is<Ops>(next, '*')));
}

template <class Ops>
ChunkMasks MakeChunkMasks(const char* at) {
    ChunkMasks masks;
    for (int step = 0; step < 64 / Ops::kWidth; ++step) {
        const char* from = at + Ops::kWidth * step;
        const auto bytes = Ops::Load(from);
        const auto next = Ops::Load(from + 1);
        const auto spaceNext = Is<Ops>(next, ' ');
        const int shift = Ops::kWidth * step;
        masks.letter |= Ops::Bits(InRange<Ops>(Ops::Or(bytes, Ops::Set(0x20)), 'a', 26)) << shift;
        masks.capital |= Ops::Bits(InRange<Ops>(bytes, 'A', 26)) << shift;
        masks.spaceAfter |= Ops::Bits(spaceNext) << shift;
        masks.special |= Ops::Bits(Specials<Ops>(bytes, next, spaceNext)) << shift;
        masks.placeholder |= Ops::Bits(PlaceholderBytes<Ops>(bytes)) << shift;
    }
    return masks;
}

// The bytes that move a lexer state (kLexMovingBytes in lexer_states.h), one bit a
// byte, of the sixty-four bytes at `at`.
template <class Ops>
std::uint64_t MakeMovingBytes(const char* at) {
    std::uint64_t mask = 0;
    for (int step = 0; step < 64 / Ops::kWidth; ++step) {
        const auto bytes = Ops::Load(at + Ops::kWidth * step);
        auto marked = Ops::Or(Is<Ops>(bytes, '"'), Is<Ops>(bytes, '\''));
        marked = Ops::Or(marked, Is<Ops>(bytes, '['));
        marked = Ops::Or(marked, Is<Ops>(bytes, ']'));
        marked = Ops::Or(marked, Is<Ops>(bytes, '-'));
        marked = Ops::Or(marked, Is<Ops>(bytes, '/'));
        marked = Ops::Or(marked, Is<Ops>(bytes, '*'));
        marked = Ops::Or(marked, Is<Ops>(bytes, '\r'));
        marked = Ops::Or(marked, Is<Ops>(bytes, '\n'));
        mask |= Ops::Bits(marked) << (Ops::kWidth * step);
    }
    return mask;
}

}  // namespace
}  // namespace corvane::detail

#endif
