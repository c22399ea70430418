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
  // A progress line with `line`, or a part of one, for its `%s`. Inline in
  // every loop that prints one, so that the format's sizes are constants there.
  [[gnu::always_inline]] void print(const ProgressFormat& format, PaddedLine line) {
    line = format.shown(line);
    std::size_t size = format.size(line);
    if (!is_device_) {
      if (size > TextWriter::block_size) [[unlikely]] {
        print_in_pieces(format, line);
        return;
      }
      (void)buffered_.commit(format.put(buffered_.reserve(size).data(), line));
      return;
    }
    // On a device in the one write's buffer, which grows with the longest line only.
    if (wire_.size() < size + spill_bytes) wire_.resize(size + spill_bytes);
    char* start = wire_.data();
    char* end = format.put(start, line);
    std::size_t before = format.before().size();
    TextSpan headword{before, before + line.size()};
    bool marks = format.shows_headword() && !line.empty();
    write_whole(std::string_view(start, static_cast<std::size_t>(end - start)),
                std::span<const TextSpan>(&headword, marks ? 1 : 0));
  }
  // Each print a write of its own, done before the call returns.
  bool is_device() const { return is_device_; }
  // The buffer's cursor, for a loop that puts progress lines there itself
  // (not on a device); given back before the console is used again.
  WriteCursor lend() { return buffered_.lend(); }
  void take_back(const WriteCursor& cursor) { buffered_.take_back(cursor); }
  void flush();
  // Some text did not reach the stream (its reader has gone, a full disk).
  bool failed() const { return failed_ || buffered_.failed(); }

 private:
  void print_in_pieces(const ProgressFormat& format, PaddedLine line);
  void write_whole(std::string_view text, std::span<const TextSpan> marked);

  ByteSink& sink_;
  bool is_device_;
  bool failed_ = false;
  TextWriter buffered_;
  std::string wire_;  // one print with CR LF, for the one write on a device
  std::vector<TextSpan> marked_;  // where in wire_ the headwords and file names stand
};

}  // namespace dictprep
