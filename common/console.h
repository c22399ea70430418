#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "byte_format.h"
#include "padded_line.h"
#include "platform.h"
#include "progress_format.h"
#include "text_writer.h"

namespace dictprep {

// Standard output or standard error. On a character device each print goes
// out whole in one write before the call returns, so a prompt shows before a
// key is awaited and the two streams interleave in call order; elsewhere the
// stream is buffered like a file.
class Console {
 public:
  Console(ByteSink& sink, bool is_device);

  void print(std::string_view format, std::initializer_list<FormatArg> args = {});
  // The progress line with `line` for its `%s`; `line` holds an LF only as
  // its last byte, as every line read does. Inline in every loop that
  // prints one, so that the format's sizes are constants there.
  [[gnu::always_inline]] void print_progress(const ProgressFormat& format, PaddedLine line) {
    line = line.first(format.shows_line() ? line.size() : 0);
    std::string_view before = format.before(), after = format.after();
    std::size_t most = before.size() + line.size() + 1 + after.size();
    if (!is_device_ && most > TextWriter::block_size) [[unlikely]] {
      print_progress_in_pieces(format, line);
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
  void flush();
  // Some text did not reach the stream (its reader has gone, a full disk).
  bool failed() const { return failed_ || buffered_.failed(); }

 private:
  void print_progress_in_pieces(const ProgressFormat& format, PaddedLine line);
  void write_whole(std::string_view text, std::span<const TextSpan> headwords);

  ByteSink& sink_;
  bool is_device_;
  bool failed_ = false;
  TextWriter buffered_;
  std::string wire_;  // one print with CR LF, for the one write on a device
  std::vector<TextSpan> headwords_;  // where in wire_ the headwords stand
};

}  // namespace dictprep
