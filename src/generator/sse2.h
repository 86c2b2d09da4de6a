// Which vector instructions the scans may use. Every x86-64 machine has SSE2, and
// WebAssembly builds with SIMD map it; where the compiler can target AVX2 for one
// function, the scan also has an AVX2 path, taken when the machine has it. (Not on
// Windows: there GCC cannot keep the stack aligned for 32-byte values.) Each vector path
// has a scalar one beside it.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SSE2 1
#endif

#if defined(CORVANE_SSE2) && defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define CORVANE_AVX2 1
#endif
