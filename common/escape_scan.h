#pragma once

// A vector step of the console's own, apart from byte_scan.h: which of
// sixteen bytes are one byte, for the byte after each escape.

#include "byte_scan.h"

namespace dictprep {

// Bit i set where sixteen[i] is `byte`.
inline unsigned bytes_equal_to(const char* sixteen, char byte) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
  return byte_scan::byte_mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)));
#else
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= static_cast<unsigned>(sixteen[i] == byte) << i;
  return bits;
#endif
}

}  // namespace dictprep
