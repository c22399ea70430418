#include "console.h"

namespace dictprep {

LineFormat::LineFormat(std::string_view format) {
  std::size_t at = format.find("%s");
  shows_line_ = at != std::string_view::npos;
  std::string_view tail = shows_line_ ? format.substr(at + 2) : std::string_view();
  append_crlf(pieces_, format.substr(0, at));
  before_size_ = pieces_.size();
  pieces_.append(spill_bytes, '\0');
  append_crlf(pieces_, tail);
  after_size_ = pieces_.size() - before_size_ - spill_bytes;
  pieces_.append(spill_bytes, '\0');
  size_ = format.size() - (shows_line_ ? 2 : 0);
}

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

std::size_t Console::print_line(const LineFormat& format, std::string_view line) {
  std::size_t text = format.shows_line() ? line.size() : 0;
  std::string_view before = format.before(), after = format.after();
  if (!is_device_) {
    (void)buffered_.write_bytes(before);
    if (text > 0) (void)buffered_.write_line(line);
    (void)buffered_.write_bytes(after);
    return format.size() + text;
  }
  // Built in place: grows with the longest line only.
  std::size_t wire_size = before.size() + text + 1 + after.size() + spill_bytes;
  if (wire_.size() < wire_size) wire_.resize(wire_size);
  char* out = copy_spilling(wire_.data(), before.data(), before.size());
  if (text > 0) {
    copy_bytes(out, line.data(), text);
    out += text;
    if (line[text - 1] == '\n') {
      out[-1] = '\r';
      *out++ = '\n';
    }
  }
  out = copy_spilling(out, after.data(), after.size());
  (void)sink_.write(wire_.data(), static_cast<std::size_t>(out - wire_.data()));
  return format.size() + text;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
