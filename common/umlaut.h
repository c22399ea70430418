#pragma once

#include <array>
#include <string_view>

namespace dictprep {

// The seven code page 1252 bytes for Ä Ö Ü ä ö ü ß, in this order.
inline constexpr std::string_view umlaut_bytes = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";

inline constexpr std::array<bool, 256> umlaut_byte_table = [] {
  std::array<bool, 256> table{};
  for (char byte : umlaut_bytes) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

inline bool is_umlaut_byte(char byte) { return umlaut_byte_table[static_cast<unsigned char>(byte)]; }

}  // namespace dictprep
