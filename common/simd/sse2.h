#pragma once

// The sixteen-byte operations on SSE2: each is one instruction.

#include <emmintrin.h>

namespace dictprep::simd::sse2 {

using Bytes16 = __m128i;

// `from` on a multiple of sixteen.
inline Bytes16 load(const char* from) { return _mm_load_si128(reinterpret_cast<const __m128i*>(from)); }
inline Bytes16 loadu(const char* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); }
inline void storeu(char* to, Bytes16 bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes); }

inline Bytes16 set1(char byte) { return _mm_set1_epi8(byte); }

// 0xFF where the bytes are equal, 0 where not.
inline Bytes16 eq(Bytes16 a, Bytes16 b) { return _mm_cmpeq_epi8(a, b); }
inline Bytes16 bit_or(Bytes16 a, Bytes16 b) { return _mm_or_si128(a, b); }
inline Bytes16 bit_and(Bytes16 a, Bytes16 b) { return _mm_and_si128(a, b); }

// Bit i set where byte i is above 127.
inline unsigned top_bits(Bytes16 bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

}  // namespace dictprep::simd::sse2
