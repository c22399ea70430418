#include "console.h"

namespace dictprep {

Console::Console(ByteSink& sink, bool is_device)
    : sink_(sink), is_device_(is_device), buffered_(sink) {}

std::size_t Console::print(std::string_view format, std::initializer_list<FormatArg> args) {
  text_.clear();
  std::size_t count = append_formatted(text_, format, args);
  if (is_device_) {
    wire_.clear();
    append_crlf(wire_, text_);
    // The console is not one of the user's files: a failed print is not fatal.
    (void)sink_.write(wire_.data(), wire_.size());
  } else {
    (void)buffered_.write_text(text_);
  }
  return count;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
