#include "console.h"

namespace dictprep {

LineFormat::LineFormat(std::string_view format, bool shows_headword) : shows_headword_(shows_headword) {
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
    return format_pieces(format, args, [&](std::string_view piece, bool) { (void)buffered_.write_text(piece); });
  }
  wire_.clear();
  headwords_.clear();
  std::size_t count = format_pieces(format, args, [&](std::string_view piece, bool is_headword) {
    std::size_t begin = wire_.size();
    append_crlf(wire_, piece);
    if (is_headword && wire_.size() > begin) headwords_.push_back(TextSpan{begin, wire_.size()});
  });
  // The console is not one of the user's files: a failed print does not stop
  // the run, it only keeps it from ending as a success.
  if (!sink_.write_console(wire_, headwords_)) failed_ = true;
  return count;
}

std::size_t Console::print_line(const LineFormat& format, std::string_view line) {
  std::size_t text = format.shows_line() ? line.size() : 0;
  std::string_view before = format.before(), after = format.after();
  std::size_t most = before.size() + text + 1 + after.size();
  if (!is_device_ && most > TextWriter::block_size) {
    // Passes the buffer in pieces, as print does.
    (void)buffered_.write_bytes(before);
    (void)buffered_.write_line(line.substr(0, text));
    (void)buffered_.write_bytes(after);
    return format.size() + text;
  }
  // Built whole in place, so the pieces are copied without a branch on
  // their lengths: in the buffer, or on a device in the one write's buffer,
  // which grows with the longest line only.
  if (is_device_ && wire_.size() < most + spill_bytes) wire_.resize(most + spill_bytes);
  char* start = is_device_ ? wire_.data() : buffered_.reserve(most);
  char* out = copy_spilling(start, before.data(), before.size());
  if (text > 0) out = copy_line_crlf(out, line);
  out = copy_spilling(out, after.data(), after.size());
  if (is_device_) {
    std::string_view shown(start, static_cast<std::size_t>(out - start));
    TextSpan line_span{before.size(), shown.size() - after.size()};
    bool marks = format.shows_headword() && line_span.end > line_span.begin;
    if (!sink_.write_console(shown, std::span<const TextSpan>(&line_span, marks ? 1 : 0))) failed_ = true;
  } else {
    (void)buffered_.commit(out);
  }
  return format.size() + text;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
