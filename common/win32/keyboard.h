#pragma once

#include <cstddef>
#include <string>

#include "key_bytes.h"
#include "win32_handle.h"

namespace dictprep {

// The keyboard on standard input. On a console: one byte per call, taken
// from the key events, so nothing is echoed and a key of two bytes gives
// them over two calls; the break keys stay the system's. Anything else
// (a pipe, a file, the null device): its bytes as they come, one at a time.
class Keyboard {
 public:
  explicit Keyboard(Win32Handle input) : input_(input) {}
  // 0 to 255, or -1 once the input has ended.
  int read_key();

 private:
  bool next_key_event();

  Win32Handle input_;
  bool checked_ = false;
  bool is_console_ = false;
  bool ended_ = false;
  KeyBytes key_bytes_;
  std::string pending_;  // bytes of the last key not yet taken
  std::size_t taken_ = 0;
};

}  // namespace dictprep
