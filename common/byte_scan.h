#pragma once

// The scans for bytes that more than one program needs: the line feeds of
// the reader's block, the umlaut bytes, and the bytes of a console text that
// a terminal shows otherwise than as ASCII. Each is written once, over the
// sixteen-byte operations of bytes16.h; a program's own scans, written the
// same way, stand in its folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_copy.h"
#include "bytes16.h"
#include "padded_line.h"

namespace dictprep {

namespace byte_scan {

using bytes16::Bytes16;

inline unsigned umlauts_in(Bytes16 chunk) {
  using namespace bytes16;
  // Setting bit 5 folds each capital onto its small letter (C4 to E4, D6 to
  // F6, DC to FC), so four comparisons cover the seven bytes.
  const Bytes16 fold = set1(0x20);
  const Bytes16 ae = set1('\xE4'), oe = set1('\xF6');
  const Bytes16 ue = set1('\xFC'), sz = set1('\xDF');
  Bytes16 folded = bit_or(chunk, fold);
  return top_bits(bit_or(bit_or(eq(folded, ae), eq(folded, oe)), bit_or(eq(folded, ue), eq(chunk, sz))));
}

// Bit i set where byte i of `chunk` is `byte`.
inline unsigned bytes_equal_in(Bytes16 chunk, char byte) {
  return bytes16::top_bits(bytes16::eq(chunk, bytes16::set1(byte)));
}

// Position of the first wanted byte of `text`, or npos: `wanted_in(chunk)`
// marks the wanted bytes of sixteen at once as a bit mask. NUL must never
// be wanted, since the short rest of a text is padded with NUL bytes.
template <typename WantedIn>
std::size_t find_first(std::string_view text, WantedIn wanted_in) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    unsigned mask = wanted_in(bytes16::loadu(data + i));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  if (i == size) return std::string_view::npos;
  if (size >= 16) {
    // The last sixteen bytes, without those already looked at.
    std::size_t last = size - 16;
    unsigned mask = wanted_in(bytes16::loadu(data + last)) >> (i - last);
    return mask != 0 ? i + static_cast<std::size_t>(__builtin_ctz(mask)) : std::string_view::npos;
  }
  alignas(16) char rest[16] = {};
  copy_bytes(rest, data, size);
  unsigned mask = wanted_in(bytes16::load(rest));
  return mask != 0 ? static_cast<std::size_t>(__builtin_ctz(mask)) : std::string_view::npos;
}

// The same for a padded line, `chunks` times sixteen bytes a step: a short
// line takes one step. More than one chunk a step suits a line where what is
// wanted mostly lies that far in: the search ends after its first step,
// predictably, rather than after one step or another.
template <int chunks = 1, typename WantedIn>
std::size_t find_first(PaddedLine line, WantedIn wanted_in) {
  static_assert(chunks >= 1 && 16 * chunks < 64 && 16 * chunks <= spill_bytes);
  constexpr std::size_t step = 16 * chunks;
  const char* data = line.data();
  const std::size_t size = line.size();
  for (std::size_t i = 0;; i += step) {
    // The bit above the step stands for "none here"; a place at or past
    // the end, in the padding, is none at all. No mask of the rest's length:
    // the rest of a line is as often short as not.
    std::uint64_t mask = std::uint64_t{1} << step;
    for (int chunk = 0; chunk < chunks; ++chunk) {
      mask |= std::uint64_t{wanted_in(bytes16::loadu(data + i + 16 * chunk))} << (16 * chunk);
    }
    std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(mask));
    if (at >= size) return std::string_view::npos;
    if (at < i + step) return at;
  }
}

}  // namespace byte_scan

// Bit i set where bytes[i] is a line feed, for the 64 bytes at `bytes`.
inline std::uint64_t line_feed_bits(const char* bytes) {
  return bytes16::bits_of_64(bytes, [](byte_scan::Bytes16 chunk) { return byte_scan::bytes_equal_in(chunk, '\n'); });
}

// Position of the first umlaut byte, or npos. Byte by byte, without regard
// to Shift-JIS: a double-byte character may be found at either byte.
inline std::size_t find_umlaut(std::string_view text) {
  return byte_scan::find_first(text, [](auto chunk) { return byte_scan::umlauts_in(chunk); });
}
inline std::size_t find_umlaut(PaddedLine line) {
  return byte_scan::find_first<2>(line, [](auto chunk) { return byte_scan::umlauts_in(chunk); });
}

// Copies the sixteen bytes at `from` to `to`; bit i set where the byte at i
// is an umlaut byte.
inline unsigned copy_sixteen_umlauts(char* to, const char* from) {
  byte_scan::Bytes16 chunk = bytes16::loadu(from);
  bytes16::storeu(to, chunk);
  return byte_scan::umlauts_in(chunk);
}

// Sixteen bytes of a console text, bit i for the byte at i: those above
// 127, and the escapes (ESC).
struct ConsoleBytes {
  unsigned high;
  unsigned escapes;
};

namespace byte_scan {
inline ConsoleBytes console_bytes_in(Bytes16 chunk) { return {bytes16::top_bits(chunk), bytes_equal_in(chunk, '\x1B')}; }
}  // namespace byte_scan

inline ConsoleBytes console_bytes(const char* sixteen) { return byte_scan::console_bytes_in(bytes16::loadu(sixteen)); }

// Copies the sixteen bytes at `from` to `to`, and tells them as
// console_bytes does.
inline ConsoleBytes copy_sixteen(char* to, const char* from) {
  byte_scan::Bytes16 chunk = bytes16::loadu(from);
  bytes16::storeu(to, chunk);
  return byte_scan::console_bytes_in(chunk);
}

}  // namespace dictprep
