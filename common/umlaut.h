#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "padded_line.h"

namespace dictprep {

// The seven code page 1252 bytes for Ä Ö Ü ä ö ü ß, in this order.
inline constexpr std::string_view umlaut_bytes = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";

inline constexpr std::array<bool, 256> umlaut_byte_table = [] {
  std::array<bool, 256> table{};
  for (char byte : umlaut_bytes) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

inline bool is_umlaut_byte(char byte) { return umlaut_byte_table[static_cast<unsigned char>(byte)]; }

// "A^", "O^", "U^", "a^", "o^", "u^" or "s|s"; only for an umlaut byte.
std::string_view umlaut_replacement(char umlaut_byte);

// `text` with every umlaut byte replaced, in one pass, into `out`, which
// has room for three times the size of `text` and `spill_bytes` behind;
// returns the end of what was written. No replacement holds an LF, so a
// line's own stays its last byte.
char* transliterate(char* out, PaddedLine text);

}  // namespace dictprep
