#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console_render.h"
#include "fd_stream.h"
#include "platform.h"

namespace dictprep {

// A console stream on a terminal: each print is rendered for the terminal
// (ConsoleRenderer) and goes out in one write, and cursor_state learns
// whether the cursor is hidden.
class TerminalSink : public ByteSink {
 public:
  TerminalSink(int fd, const std::string& charset);
  ~TerminalSink() override;  // writes out an escape start still held back
  bool write(const char* data, std::size_t size) override;
  // The headwords are shown as code page 1252 (ConsoleRenderer).
  bool write_console(std::string_view text, std::span<const TextSpan> headwords) override;

 private:
  // A print that needs cutting at its cursor escapes (or the bytes held back).
  [[gnu::noinline]] bool write_parts(std::string_view text, std::span<const TextSpan> headwords);

  int fd_;
  FdSink fd_sink_;
  ConsoleRenderer renderer_;
  bool cursor_hidden_ = false;  // as last told to the terminal guard
};

// The character set of the user's locale (LC_CTYPE from the environment), as
// iconv names it. The C and POSIX locales count as UTF-8.
std::string locale_charset();

}  // namespace dictprep
