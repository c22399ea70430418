#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dictprep {

// The seven code page 1252 bytes for Ä Ö Ü ä ö ü ß, in this order.
inline constexpr std::string_view umlaut_bytes = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";

inline constexpr std::array<bool, 256> umlaut_byte_table = [] {
  std::array<bool, 256> table{};
  for (char byte : umlaut_bytes) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

inline bool is_umlaut_byte(char byte) {
  return umlaut_byte_table[static_cast<unsigned char>(byte)];
}

// Position of the first umlaut byte of `text`, or npos. Byte by byte, without
// regard to Shift-JIS: a double-byte character may be found at either byte.
std::size_t find_umlaut(std::string_view text);

// The same for a line the reader handed out, with the readable bytes behind
// it: a short line takes one vector step.
std::size_t find_umlaut_in_line(std::string_view line);

// "A^", "O^", "U^", "a^", "o^", "u^" or "s|s"; only for an umlaut byte.
std::string_view umlaut_replacement(char umlaut_byte);

// Appends `text` to `out` with every umlaut byte replaced, in one pass.
void append_transliterated(std::string& out, std::string_view text);
// The same into `out`, which has room for three times the size of `text`;
// returns the end of what was written.
char* transliterate(char* out, std::string_view text);

}  // namespace dictprep
