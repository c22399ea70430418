#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dictprep {

// The bytes that copy_padded may read past its source and write past its
// target: a padded line has them readable behind it, a writer's room has
// them free behind it.
inline constexpr std::size_t spill_bytes = 64;

// Copies `size` bytes in whole blocks of 64, the first always, without a
// branch on the size, so that the varying lengths of dictionary lines cost
// no mispredicted jump. The fixed-size copies compile to vector moves.
// Returns the end of the copy.
inline char* copy_padded(char* to, const char* from, std::size_t size) {
  std::size_t i = 0;
  do {
    for (std::size_t k = 0; k < spill_bytes; k += 16) std::memcpy(to + i + k, from + i + k, 16);
    i += spill_bytes;
  } while (i < size);
  return to + size;
}

// For the fixed pieces of a progress line, whose sizes stay the same from
// call to call: up to 32 bytes take one or two moves, without a loop; like
// copy_padded it may read and write up to `spill_bytes` past the piece.
inline char* copy_piece(char* to, const char* from, std::size_t size) {
  if (size > 32) return copy_padded(to, from, size);
  std::memcpy(to, from, 16);
  if (size > 16) std::memcpy(to + 16, from + 16, 16);
  return to + size;
}

// memcpy for the short pieces of a dictionary line: up to 32 bytes with two
// overlapping fixed-size moves, inline, instead of a library call per piece.
// Returns the end of the copy.
inline char* copy_bytes(char* to, const char* from, std::size_t size) {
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
  return to + size;
}

}  // namespace dictprep
