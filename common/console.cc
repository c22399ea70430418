#include "console.h"

namespace dictprep {

LineFormat::LineFormat(std::string_view format) {
  std::size_t at = format.find("%s");
  shows_line = at != std::string_view::npos;
  std::string_view tail = shows_line ? format.substr(at + 2) : std::string_view();
  append_crlf(before, format.substr(0, at));
  append_crlf(after, tail);
  size = format.size() - (shows_line ? 2 : 0);
}

Console::Console(ByteSink& sink, bool is_device)
    : sink_(sink), is_device_(is_device), buffered_(sink) {}

std::size_t Console::print(std::string_view format, std::initializer_list<FormatArg> args) {
  if (!is_device_) {
    return format_pieces(format, args, [&](std::string_view piece) { (void)buffered_.write_text(piece); });
  }
  wire_.clear();
  std::size_t count = format_pieces(format, args, [&](std::string_view piece) { append_crlf(wire_, piece); });
  // The console is not one of the user's files: a failed print does not stop
  // the run, it only keeps it from ending as a success.
  if (!sink_.write(wire_.data(), wire_.size())) failed_ = true;
  return count;
}

std::size_t Console::print_line(const LineFormat& format, std::string_view line) {
  std::size_t text = format.shows_line ? line.size() : 0;
  if (!is_device_) {
    (void)buffered_.write_bytes(format.before);
    if (text > 0) (void)buffered_.write_line(line);
    (void)buffered_.write_bytes(format.after);
    return format.size + text;
  }
  // Built in place: grows with the longest line only.
  std::size_t wire_size = format.before.size() + text + 1 + format.after.size();
  if (wire_.size() < wire_size) wire_.resize(wire_size);
  char* out = wire_.data();
  copy_bytes(out, format.before.data(), format.before.size());
  out += format.before.size();
  if (text > 0) {
    copy_bytes(out, line.data(), text);
    out += text;
    if (line[text - 1] == '\n') {
      out[-1] = '\r';
      *out++ = '\n';
    }
  }
  copy_bytes(out, format.after.data(), format.after.size());
  out += format.after.size();
  if (!sink_.write(wire_.data(), static_cast<std::size_t>(out - wire_.data()))) failed_ = true;
  return format.size + text;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
