#include "byte_text.h"

#include <algorithm>
#include <cstdio>

namespace dictprep::testing {

std::string hexdump(std::string_view bytes) {
  std::string out;
  char cell[24];
  for (std::size_t row = 0; row < bytes.size(); row += 16) {
    std::snprintf(cell, sizeof cell, "%08zx ", row);
    out += cell;
    for (std::size_t i = row; i < row + 16; ++i) {
      if (i < bytes.size()) {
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

// Not through the writer, on purpose: the expected bytes must not come from
// the code under test. A run at a time, for the fuzz targets' large files.
std::string dos(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t from = 0, lf; from < text.size(); from = lf + 1) {
    lf = std::min(text.find('\n', from), text.size());
    out.append(text, from, lf - from);
    if (lf < text.size()) out += "\r\n";
  }
  return out;
}

}  // namespace dictprep::testing
