#include "console.h"

#include "crlf.h"

namespace dictprep {

namespace {

void append_crlf(std::string& out, std::string_view text) {
  put_crlf(text, [&](std::string_view piece) { out.append(piece); });
}

}  // namespace

Console::Console(ByteSink& sink, bool is_device)
    : sink_(sink), is_device_(is_device), buffered_(sink) {}

void Console::print(std::string_view format, std::initializer_list<FormatArg> args) {
  if (!is_device_) {
    format_pieces(format, args, [&](std::string_view piece, const FormatArg* from) {
      (void)(from != nullptr && from->is_written_form() ? buffered_.write_bytes(piece) : buffered_.write_text(piece));
    });
    return;
  }
  wire_.clear();
  marked_.clear();
  format_pieces(format, args, [&](std::string_view piece, const FormatArg* from) {
    std::size_t begin = wire_.size();
    if (from != nullptr && from->is_written_form()) {
      wire_.append(piece);
    } else {
      append_crlf(wire_, piece);
    }
    if (from == nullptr || wire_.size() == begin) return;
    if (from->is_headword()) marked_.push_back(TextSpan{begin, wire_.size()});
    if (from->argument() > 0) marked_.push_back(TextSpan{begin, wire_.size(), TextKind::file_name, from->argument()});
  });
  write_whole(wire_, marked_);
}

void Console::print_in_pieces(const ProgressFormat& format, PaddedLine line) {
  // Passes the buffer in pieces, as print does.
  (void)buffered_.write_bytes(format.before());
  // Its text and its CR LF apart, as print gives a line's LF.
  bool ends_line = !line.empty() && line.back() == '\n';
  (void)buffered_.write_bytes(line.text().substr(0, line.size() - 2 * ends_line));
  if (ends_line) (void)buffered_.write_bytes("\r\n");
  (void)buffered_.write_bytes(format.after());
}

void Console::write_whole(std::string_view text, std::span<const TextSpan> marked) {
  // The console is not one of the user's files: a failed print does not stop
  // the run, it only keeps it from ending as a success.
  if (!sink_.write_console(text, marked)) failed_ = true;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
