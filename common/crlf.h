#pragma once

// Text mode on the way out: every LF reaches a file or the console as CR LF.

#include <cstring>
#include <string_view>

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

}  // namespace dictprep
