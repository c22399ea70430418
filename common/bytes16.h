#pragma once

// Sixteen bytes at a time: the few operations every scan of byte_scan.h and
// escape_scan.h is written over. Their body is chosen here alone; the SSE2
// body and the plain one give the same bits for the same bytes.

#include <cstdint>

#if defined(__SSE2__) && !defined(DICTPREP_PORTABLE_SCANS)
#include "simd/sse2.h"
namespace dictprep::bytes16 {
using namespace simd::sse2;
}
#else
#include "simd/portable.h"
namespace dictprep::bytes16 {
using namespace simd::portable;
}
#endif

namespace dictprep::bytes16 {

// Bit i set for the byte at i of the 64 at `bytes`, where `bits_of` sets
// it in its mask of each sixteen.
template <typename BitsOf>
std::uint64_t bits_of_64(const char* bytes, BitsOf bits_of) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint64_t>(bits_of(loadu(bytes + 16 * i))) << (16 * i);
  return bits;
}

}  // namespace dictprep::bytes16
