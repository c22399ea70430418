#pragma once

// NODUP's scans of its keys, over the sixteen-byte steps of byte_scan.h.

#include <cstddef>
#include <string_view>

#include "byte_scan.h"
#include "bytes16.h"
#include "padded_line.h"

namespace dictprep {

namespace key_scan {

inline unsigned tabs_or_blanks_in(bytes16::Bytes16 chunk) {
  using namespace bytes16;
  return top_bits(bit_or(eq(chunk, set1('\t')), eq(chunk, set1(' '))));
}

}  // namespace key_scan

// Position of the first tab or blank, or npos.
inline std::size_t find_tab_or_blank(std::string_view text) {
  return byte_scan::find_first(text, [](auto chunk) { return key_scan::tabs_or_blanks_in(chunk); });
}
// The same for a padded line, 32 bytes a step: the keys it ends are mostly
// shorter than that.
inline std::size_t find_tab_or_blank(PaddedLine line) {
  return byte_scan::find_first<2>(line, [](auto chunk) { return key_scan::tabs_or_blanks_in(chunk); });
}

// Whether two padded lines hold the same bytes: a short pair, as keys are,
// in one comparison of sixteen bytes, without a library call.
inline bool same_bytes(PaddedLine a, PaddedLine b) {
  if (a.size() != b.size()) return false;
  if (a.size() <= 16) {
    unsigned wanted = (1u << a.size()) - 1;
    return (bytes16::top_bits(bytes16::eq(bytes16::loadu(a.data()), bytes16::loadu(b.data()))) & wanted) == wanted;
  }
  return a.text() == b.text();
}

}  // namespace dictprep
