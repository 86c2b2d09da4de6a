// Whether the scans may use SSE2 vector instructions (every x86-64 machine has them, and
// WebAssembly builds with SIMD map them); each vector path has a scalar one beside it.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SSE2 1
#endif
