#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "short_copy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dictprep {

// Position of the first byte of `text` for which `is_wanted` holds, or npos.
// Where the machine has vectors, `wanted_in(chunk)` gives the same answer for
// sixteen bytes at once as a bit mask; NUL must never be wanted, since the
// short rest of a text is padded with NUL bytes.
template <typename IsWanted, typename WantedIn>
std::size_t find_first_byte(std::string_view text, IsWanted is_wanted, [[maybe_unused]] WantedIn wanted_in) {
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

// The same for a text behind which `spill_bytes` readable bytes lie, as
// behind every line the reader hands out: a short text takes one step.
template <typename IsWanted, typename WantedIn>
std::size_t find_first_byte_padded(std::string_view text, [[maybe_unused]] IsWanted is_wanted,
                                   [[maybe_unused]] WantedIn wanted_in) {
#if defined(__SSE2__)
  const char* data = text.data();
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; i += 16) {
    unsigned mask = wanted_in(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    // Without a jump: the rest of a line is as often short as not.
    mask &= ~(~0u << std::min<std::size_t>(size - i, 16));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  return std::string_view::npos;
#else
  return find_first_byte(text, is_wanted, wanted_in);
#endif
}

#if defined(__SSE2__)
inline unsigned byte_mask(__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); }
#endif

}  // namespace dictprep
