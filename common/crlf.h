#pragma once

// Text mode on the way out: every LF reaches a file or the console as CR LF.

#include <cstring>
#include <string_view>

#include "byte_copy.h"
#include "padded_line.h"

namespace dictprep {

// Hands `text` to `put` in pieces, with each LF given as "\r\n".
template <typename Put>
void put_crlf(std::string_view text, Put&& put) {
  while (!text.empty()) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) {
      put(text);
      return;
    }
    std::size_t before = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    if (before > 0) put(text.substr(0, before));
    put(std::string_view("\r\n", 2));
    text.remove_prefix(before + 1);
  }
}

// Copies a line that holds an LF only as its last byte, as every line read
// does, to `out`, which has room for one byte more and `spill_bytes`; the LF
// becomes CR LF. Returns the end of the copy.
inline char* copy_line_crlf(char* out, PaddedLine line) {
  char* end = copy_padded(out, line.data(), line.size());
  // Without a jump: CR LF goes over the LF, or into the spill bytes behind
  // a line without one.
  std::size_t line_feed = !line.empty() && line.back() == '\n';
  std::memcpy(end - line_feed, "\r\n", 2);
  return end + line_feed;
}

// The same for a line that ends with its LF, as every line a reader's
// cursor takes does: no test of its end.
inline char* copy_whole_line_crlf(char* out, PaddedLine line) {
  char* end = copy_padded(out, line.data(), line.size());
  std::memcpy(end - 1, "\r\n", 2);
  return end + 1;
}

}  // namespace dictprep
