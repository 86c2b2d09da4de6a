// The C library's memory functions for the page's module. emscripten's own copy memory
// four bytes at a time and search it a word at a time, and the generator spends much of
// its time in them (appending pieces of text, finding line ends); these use the
// machine's instructions instead: memory.copy and memory.fill (bulk memory, which this
// file is compiled for), and sixteen bytes at a time (SIMD) for memchr. Being defined
// here, they take the place of the library's for every caller, the C++ library's too.
#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

extern "C" {

void* memcpy(void* __restrict dest, const void* __restrict src, std::size_t n) {
    __builtin_memcpy(dest, src, n);  // memory.copy
    return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
    __builtin_memmove(dest, src, n);  // memory.copy, which allows overlap
    return dest;
}

void* memset(void* dest, int c, std::size_t n) {
    __builtin_memset(dest, c, n);  // memory.fill
    return dest;
}

// Sixteen bytes at a time (unaligned loads are as fast as aligned ones here), the last
// block overlapping the one before so that nothing past the end is read; texts shorter
// than a block one byte at a time.
void* memchr(const void* src, int c, std::size_t n) {
    const auto* at = static_cast<const unsigned char*>(src);
    const auto wanted = static_cast<unsigned char>(c);
    if (n < 16) {
        for (; n != 0; ++at, --n) {
            if (*at == wanted) return const_cast<unsigned char*>(at);
        }
        return nullptr;
    }
    const v128_t splat = wasm_i8x16_splat(static_cast<std::int8_t>(wanted));
    const auto found = [&](const unsigned char* block) {
        return static_cast<unsigned>(
            wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(block), splat)));
    };
    for (; n >= 16; at += 16, n -= 16) {
        if (const unsigned bits = found(at)) {
            return const_cast<unsigned char*>(at + __builtin_ctz(bits));
        }
    }
    if (n != 0) {
        // The block ending at the end; its first 16 - n bytes were looked at already.
        if (const unsigned bits = found(at + n - 16) >> (16 - n)) {
            return const_cast<unsigned char*>(at + __builtin_ctz(bits));
        }
    }
    return nullptr;
}
}
