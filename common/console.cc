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
    format_pieces(format, args, [&](std::string_view piece, bool) { (void)buffered_.write_text(piece); });
    return;
  }
  wire_.clear();
  headwords_.clear();
  format_pieces(format, args, [&](std::string_view piece, bool is_headword) {
    std::size_t begin = wire_.size();
    append_crlf(wire_, piece);
    if (is_headword && wire_.size() > begin) headwords_.push_back(TextSpan{begin, wire_.size()});
  });
  write_whole(wire_, headwords_);
}

void Console::print_progress(const ProgressFormat& format, PaddedLine line) {
  line = line.first(format.shows_line() ? line.size() : 0);
  std::string_view before = format.before(), after = format.after();
  std::size_t most = before.size() + line.size() + 1 + after.size();
  if (!is_device_ && most > TextWriter::block_size) {
    // Passes the buffer in pieces, as print does.
    (void)buffered_.write_bytes(before);
    (void)buffered_.write_line(line);
    (void)buffered_.write_bytes(after);
    return;
  }
  // Built whole in place, so the pieces are copied without a branch on
  // their lengths: in the buffer, or on a device in the one write's buffer,
  // which grows with the longest line only.
  if (is_device_ && wire_.size() < most + spill_bytes) wire_.resize(most + spill_bytes);
  char* start = is_device_ ? wire_.data() : buffered_.reserve(most).data();
  char* out = copy_piece(start, before.data(), before.size());
  // A line's LF is its last byte: it goes out as the first of the piece behind.
  bool ends_line = !line.empty() && line.back() == '\n';
  std::string_view behind = ends_line ? format.line_end_and_after() : after;
  char* line_end = copy_padded(out, line.data(), line.size() - ends_line);
  char* end = copy_piece(line_end, behind.data(), behind.size());
  if (!is_device_) {
    (void)buffered_.commit(end);
    return;
  }
  TextSpan headword{static_cast<std::size_t>(out - start),
                    static_cast<std::size_t>(line_end - start) + (ends_line ? 2 : 0)};
  bool marks = format.shows_headword() && headword.end > headword.begin;
  write_whole(std::string_view(start, static_cast<std::size_t>(end - start)),
              std::span<const TextSpan>(&headword, marks ? 1 : 0));
}

void Console::write_whole(std::string_view text, std::span<const TextSpan> headwords) {
  // The console is not one of the user's files: a failed print does not stop
  // the run, it only keeps it from ending as a success.
  if (!sink_.write_console(text, headwords)) failed_ = true;
}

void Console::flush() { (void)buffered_.flush(); }

}  // namespace dictprep
