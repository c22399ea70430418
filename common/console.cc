#include "console.h"

namespace dictprep {

Console::Console(ByteSink& sink, bool is_device)
    : sink_(sink), is_device_(is_device), buffered_(sink) {}

std::size_t Console::print(std::string_view format, std::initializer_list<FormatArg> args) {
  if (!is_device_) {
    return format_pieces(format, args, [&](std::string_view piece) { (void)buffered_.write_text(piece); });
  }
  wire_.clear();
  std::size_t count = format_pieces(format, args, [&](std::string_view piece) { append_crlf(wire_, piece); });
  // The console is not one of the user's files: a failed print is not fatal.
  (void)sink_.write(wire_.data(), wire_.size());
  return count;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
