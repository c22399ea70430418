#pragma once

#include <cstddef>

#include "shift_jis_table.h"

namespace dictprep {

// One character of a console text.
struct DecodedCharacter {
  char32_t code;
  std::size_t size;  // bytes taken: 1 or 2
};

// The character that starts at `at` (before `end`) in the console's
// Shift-JIS: code page 932, in which 5C is a backslash and 7E a tilde. A byte
// that starts no character, or a lead byte without its trail, decodes as
// U+FFFD on its own, and the text goes on with the next byte.
constexpr DecodedCharacter decode_shift_jis(const unsigned char* at, const unsigned char* end) {
  using namespace shift_jis_table;
  unsigned row = row_of_lead[*at];
  if (row != 0 && end - at >= 2) {
    unsigned trail = at[1] - first_trail;  // wraps for a byte below the range
    if (trail < trail_count) {
      char16_t code = double_byte[row - 1][trail];
      if (code != 0) return {code, 2};
    }
  }
  return {single_byte[*at], 1};
}

}  // namespace dictprep
