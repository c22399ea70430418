#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dictprep {

// The bytes that copy_spilling may read past its source and write past its
// target: the reader keeps them readable behind every line, a writer keeps
// them free behind the room it gives out.
inline constexpr std::size_t spill_bytes = 64;

// Copies `size` bytes: the first 64 always, without a branch on the size, so
// that the varying lengths of dictionary lines cost no mispredicted jump.
// Returns the end of the copy.
inline char* copy_spilling(char* to, const char* from, std::size_t size) {
#if defined(__SSE2__)
  std::size_t i = 0;
  do {
    for (std::size_t k = 0; k < 64; k += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + k),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + k)));
    }
    i += 64;
  } while (i < size);
#else
  std::memcpy(to, from, size);
#endif
  return to + size;
}

// Appends `spill_bytes` to `text`, a line the program keeps past the next
// read or builds itself, so that it may be copied as a line read is; returns
// the text without them.
inline std::string_view padded(std::string& text) {
  std::size_t size = text.size();
  text.append(spill_bytes, '\0');
  return std::string_view(text).substr(0, size);
}

// `line` copied into `copy`, a buffer reused from line to line, with
// readable bytes behind it as behind a line read; returns the copied line.
inline std::string_view padded_copy(std::string& copy, std::string_view line) {
  if (copy.size() < line.size() + spill_bytes) copy.resize(line.size() + spill_bytes);
  copy_spilling(copy.data(), line.data(), line.size());
  return std::string_view(copy).substr(0, line.size());
}

// memcpy for the short lines of a dictionary: up to 32 bytes with two
// overlapping fixed-size moves, inline, instead of a library call per line.
inline void copy_bytes(char* to, const char* from, std::size_t size) {
  if (size > 32) {
    std::memcpy(to, from, size);
  } else if (size >= 16) {
    char head[16], tail[16];
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + size - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + size - 16, tail, 16);
  } else if (size >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
  } else if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

}  // namespace dictprep
