#pragma once

// The sixteen-byte operations in plain C++, for a machine without SSE2 and
// for the build that tries them where SSE2 is there (DICTPREP_PORTABLE_SCANS).

#include <cstring>

namespace dictprep::simd::portable {

struct Bytes16 {
  unsigned char byte[16];
};

inline Bytes16 loadu(const char* from) {
  Bytes16 bytes;
  std::memcpy(bytes.byte, from, 16);
  return bytes;
}
// `from` on a multiple of sixteen, which only SSE2 needs.
inline Bytes16 load(const char* from) { return loadu(from); }
inline void storeu(char* to, Bytes16 bytes) { std::memcpy(to, bytes.byte, 16); }

inline Bytes16 set1(char byte) {
  Bytes16 bytes;
  for (unsigned char& b : bytes.byte) b = static_cast<unsigned char>(byte);
  return bytes;
}

// 0xFF where the bytes are equal, 0 where not.
inline Bytes16 eq(Bytes16 a, Bytes16 b) {
  Bytes16 equal;
  for (int i = 0; i < 16; ++i) equal.byte[i] = a.byte[i] == b.byte[i] ? 0xFF : 0;
  return equal;
}
inline Bytes16 bit_or(Bytes16 a, Bytes16 b) {
  Bytes16 either;
  for (int i = 0; i < 16; ++i) either.byte[i] = static_cast<unsigned char>(a.byte[i] | b.byte[i]);
  return either;
}
inline Bytes16 bit_and(Bytes16 a, Bytes16 b) {
  Bytes16 both;
  for (int i = 0; i < 16; ++i) both.byte[i] = static_cast<unsigned char>(a.byte[i] & b.byte[i]);
  return both;
}

// Bit i set where byte i is above 127.
inline unsigned top_bits(Bytes16 bytes) {
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= static_cast<unsigned>(bytes.byte[i] >> 7) << i;
  return bits;
}

}  // namespace dictprep::simd::portable
