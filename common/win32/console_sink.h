#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console_parts.h"
#include "console_screen.h"
#include "platform.h"

namespace dictprep {

// A console stream on a real console: each print is decoded (Shift-JIS, its
// headwords as code page 1252) and goes out as UTF-16 in one write; the DOS
// console's escapes become the console's own cursor calls. A name of the
// command line that code page 932 cannot hold shows as it was typed.
class ConsoleSink : public ByteSink {
 public:
  // `names` are shown as typed where a print holds them in quotes, as every
  // failure message does.
  ConsoleSink(ConsoleScreen& screen, std::span<const CommandLine::ShownName> names);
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
  ConsoleParts parts_;
  std::vector<std::string> quoted_bytes_;  // 'name' as a program prints it
  std::vector<std::u16string> quoted_typed_;
  std::u16string units_;  // the text of one write
};

}  // namespace dictprep
