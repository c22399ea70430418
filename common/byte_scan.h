#pragma once

// Every scan for bytes, and the only code that uses vector instructions:
// the line feeds of the reader's block, the umlaut bytes, the tab or blank
// that ends a key, and the bytes of a console text that a terminal shows
// otherwise than as ASCII. Each has a plain loop for machines without SSE2.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_copy.h"
#include "padded_line.h"
#include "umlaut.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dictprep {

namespace byte_scan {

#if defined(__SSE2__)
inline unsigned byte_mask(__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); }

inline unsigned umlauts_in(__m128i chunk) {
  // Setting bit 5 folds each capital onto its small letter (C4 to E4, D6 to
  // F6, DC to FC), so four comparisons cover the seven bytes.
  const __m128i fold = _mm_set1_epi8(0x20);
  const __m128i ae = _mm_set1_epi8('\xE4'), oe = _mm_set1_epi8('\xF6');
  const __m128i ue = _mm_set1_epi8('\xFC'), sz = _mm_set1_epi8('\xDF');
  __m128i folded = _mm_or_si128(chunk, fold);
  return byte_mask(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(folded, ae), _mm_cmpeq_epi8(folded, oe)),
                                _mm_or_si128(_mm_cmpeq_epi8(folded, ue), _mm_cmpeq_epi8(chunk, sz))));
}

inline unsigned tabs_or_blanks_in(__m128i chunk) {
  return byte_mask(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
}
#else
// Never called: the plain loops decide alone.
inline unsigned umlauts_in(int) { return 0; }
inline unsigned tabs_or_blanks_in(int) { return 0; }
#endif

inline bool is_tab_or_blank(char byte) { return byte == '\t' || byte == ' '; }

// Position of the first byte of `text` for which `is_wanted` holds, or npos.
// `wanted_in(chunk)` gives the same answer for sixteen bytes at once as a
// bit mask; NUL must never be wanted, since the short rest of a text is
// padded with NUL bytes.
template <typename IsWanted, typename WantedIn>
std::size_t find_first(std::string_view text, IsWanted is_wanted, [[maybe_unused]] WantedIn wanted_in) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    unsigned mask = wanted_in(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  if (i == size) return std::string_view::npos;
  if (size >= 16) {
    // The last sixteen bytes, without those already looked at.
    std::size_t last = size - 16;
    unsigned mask = wanted_in(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + last))) >> (i - last);
    return mask != 0 ? i + static_cast<std::size_t>(__builtin_ctz(mask)) : std::string_view::npos;
  }
  alignas(16) char rest[16] = {};
  copy_bytes(rest, data, size);
  unsigned mask = wanted_in(_mm_load_si128(reinterpret_cast<const __m128i*>(rest)));
  return mask != 0 ? static_cast<std::size_t>(__builtin_ctz(mask)) : std::string_view::npos;
#endif
  for (; i < size; ++i) {
    if (is_wanted(data[i])) return i;
  }
  return std::string_view::npos;
}

// The same for a padded line, `chunks` times sixteen bytes a step: a short
// line takes one step. More than one chunk a step suits a line where what is
// wanted mostly lies that far in: the search ends after its first step,
// predictably, rather than after one step or another.
template <int chunks = 1, typename IsWanted, typename WantedIn>
std::size_t find_first(PaddedLine line, [[maybe_unused]] IsWanted is_wanted, [[maybe_unused]] WantedIn wanted_in) {
  static_assert(chunks >= 1 && 16 * chunks < 64 && 16 * chunks <= spill_bytes);
#if defined(__SSE2__)
  constexpr std::size_t step = 16 * chunks;
  const char* data = line.data();
  const std::size_t size = line.size();
  for (std::size_t i = 0;; i += step) {
    // The bit above the step stands for "none here"; a place at or past
    // the end, in the padding, is none at all. No mask of the rest's length:
    // the rest of a line is as often short as not.
    std::uint64_t mask = std::uint64_t{1} << step;
    for (int chunk = 0; chunk < chunks; ++chunk) {
      mask |= std::uint64_t{wanted_in(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * chunk)))}
              << (16 * chunk);
    }
    std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(mask));
    if (at >= size) return std::string_view::npos;
    if (at < i + step) return at;
  }
#else
  return find_first(line.text(), is_wanted, wanted_in);
#endif
}

}  // namespace byte_scan

// Bit i set where bytes[i] is a line feed, for the 64 bytes at `bytes`.
inline std::uint64_t line_feed_bits(const char* bytes) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    bits |= static_cast<std::uint64_t>(byte_scan::byte_mask(_mm_cmpeq_epi8(chunk, lf))) << (16 * i);
  }
  return bits;
#else
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
  return bits;
#endif
}

// The line feeds and the umlaut bytes of the 64 bytes at `bytes`, bit i
// for the byte at i: both found in one pass over them.
struct LineFeedsAndUmlauts {
  std::uint64_t line_feeds;
  std::uint64_t umlauts;
};

inline LineFeedsAndUmlauts line_feed_and_umlaut_bits(const char* bytes) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  LineFeedsAndUmlauts bits{0, 0};
  for (int i = 0; i < 4; ++i) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    bits.line_feeds |= static_cast<std::uint64_t>(byte_scan::byte_mask(_mm_cmpeq_epi8(chunk, lf))) << (16 * i);
    bits.umlauts |= static_cast<std::uint64_t>(byte_scan::umlauts_in(chunk)) << (16 * i);
  }
  return bits;
#else
  LineFeedsAndUmlauts bits{0, 0};
  for (int i = 0; i < 64; ++i) {
    bits.line_feeds |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
    bits.umlauts |= static_cast<std::uint64_t>(is_umlaut_byte(bytes[i])) << i;
  }
  return bits;
#endif
}

// Position of the first umlaut byte, or npos. Byte by byte, without regard
// to Shift-JIS: a double-byte character may be found at either byte.
inline std::size_t find_umlaut(std::string_view text) {
  return byte_scan::find_first(text, is_umlaut_byte, [](auto chunk) { return byte_scan::umlauts_in(chunk); });
}
inline std::size_t find_umlaut(PaddedLine line) {
  return byte_scan::find_first(line, is_umlaut_byte, [](auto chunk) { return byte_scan::umlauts_in(chunk); });
}

// Copies the sixteen bytes at `from` to `to`; bit i set where the byte at i
// is an umlaut byte.
inline unsigned copy_sixteen_umlauts(char* to, const char* from) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
  return byte_scan::umlauts_in(chunk);
#else
  std::memcpy(to, from, 16);
  unsigned umlauts = 0;
  for (unsigned i = 0; i < 16; ++i) umlauts |= static_cast<unsigned>(is_umlaut_byte(from[i])) << i;
  return umlauts;
#endif
}

// Whether two padded lines hold the same bytes: a short pair, as keys are,
// in one comparison of sixteen bytes, without a library call.
inline bool same_bytes(PaddedLine a, PaddedLine b) {
  if (a.size() != b.size()) return false;
#if defined(__SSE2__)
  if (a.size() <= 16) {
    __m128i a_bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data()));
    __m128i b_bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data()));
    unsigned wanted = (1u << a.size()) - 1;
    return (byte_scan::byte_mask(_mm_cmpeq_epi8(a_bytes, b_bytes)) & wanted) == wanted;
  }
#endif
  return a.text() == b.text();
}

// Position of the first tab or blank, or npos.
inline std::size_t find_tab_or_blank(std::string_view text) {
  return byte_scan::find_first(text, byte_scan::is_tab_or_blank,
                               [](auto chunk) { return byte_scan::tabs_or_blanks_in(chunk); });
}
// The same for a padded line, 32 bytes a step: the keys it ends are mostly
// shorter than that.
inline std::size_t find_tab_or_blank(PaddedLine line) {
  return byte_scan::find_first<2>(line, byte_scan::is_tab_or_blank,
                                  [](auto chunk) { return byte_scan::tabs_or_blanks_in(chunk); });
}

// Sixteen bytes of a console text, bit i for the byte at i: those above
// 127, and the escapes (ESC).
struct ConsoleBytes {
  unsigned high;
  unsigned escapes;
};

inline ConsoleBytes console_bytes(const char* sixteen) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
  return {byte_scan::byte_mask(chunk), byte_scan::byte_mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\x1B')))};
#else
  ConsoleBytes bytes{0, 0};
  for (unsigned i = 0; i < 16; ++i) {
    unsigned char byte = static_cast<unsigned char>(sixteen[i]);
    bytes.high |= static_cast<unsigned>(byte >= 0x80) << i;
    bytes.escapes |= static_cast<unsigned>(byte == 0x1B) << i;
  }
  return bytes;
#endif
}

// Copies the sixteen bytes at `from` to `to`, and tells them as
// console_bytes does.
inline ConsoleBytes copy_sixteen(char* to, const char* from) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
  return {byte_scan::byte_mask(chunk), byte_scan::byte_mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\x1B')))};
#else
  std::memcpy(to, from, 16);
  return console_bytes(from);
#endif
}

}  // namespace dictprep
