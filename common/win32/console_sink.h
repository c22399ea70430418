#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "command_line.h"
#include "console_parts.h"
#include "console_screen.h"
#include "platform.h"

namespace dictprep {

// A console stream on a real console: each print is decoded (Shift-JIS, its
// headwords as code page 1252, its file names as the words of the command
// line the user typed) and goes out as UTF-16 in one write, ESC M as the VT
// escape inside it; a screen that takes no VT escapes gets the console's own
// cursor call for it instead. Hiding and showing the cursor are the
// console's own calls, made in the two banners only.
class ConsoleSink : public ByteSink {
 public:
  // Without `command_line`, a file name is read as code page 932.
  explicit ConsoleSink(ConsoleScreen& screen, const CommandLine* command_line = nullptr);
  ~ConsoleSink() override;  // writes out an escape start still held back
  ConsoleSink(const ConsoleSink&) = delete;
  ConsoleSink& operator=(const ConsoleSink&) = delete;

  bool write(const char* data, std::size_t size) override;
  bool write_console(std::string_view text, std::span<const TextSpan> headwords) override;

 private:
  void put_text(const ConsolePart& part);
  void put_decoded(ConsolePartKind kind, std::string_view bytes);
  bool flush();

  ConsoleScreen& screen_;
  const CommandLine* command_line_;
  ConsoleParts parts_;
  std::u16string units_;  // the text of one write
};

}  // namespace dictprep
