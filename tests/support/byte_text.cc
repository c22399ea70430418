/*
 * Renders raw bytes as rows of text, with a fixed line for empty input so that the result is never
 * blank.
 */
#include "byte_text.h"

#include <cstdio>

namespace dictprep::testkit {

std::string hexdump(std::string_view bytes) {
  std::string out;
  // Room for the widest cell: 16 hex digits of a 64-bit offset, a blank and the final zero.
  char cell[24];
  for (std::size_t row = 0; row < bytes.size(); row += 16) {
    std::snprintf(cell, sizeof cell, "%08zx ", row);
    out += cell;
    for (std::size_t i = row; i < row + 16; ++i) {
      if (i < bytes.size()) {
        // Without the cast a signed char such as E4 would print as ffffffe4.
        std::snprintf(cell, sizeof cell, " %02x", static_cast<unsigned char>(bytes[i]));
        out += cell;
      } else {
        out += "   ";
      }
    }
    out += "  |";
    for (std::size_t i = row; i < row + 16 && i < bytes.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '.';
    }
    out += "|\n";
  }
  if (bytes.empty()) out = "(empty)\n";
  return out;
}

}  // namespace dictprep::testkit
