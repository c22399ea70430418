#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform.h"

namespace dictprep {

// Reads a DOS text file line by line. Text mode: CR LF becomes LF wherever
// the pair falls, every other CR stays, and byte 26 ends the input for good.
// A line is handed out whole, whatever its length, as a view into the
// reader's own block; it stays valid until the next call.
class LineReader {
 public:
  enum class Result { line, end, failure };

  static constexpr std::size_t block_size = 256 * 1024;

  explicit LineReader(std::unique_ptr<ByteSource> source);

  // The next line with its LF (none on a last line without one).
  Result next(std::string_view& line) {
    char* start = block_.get() + begin_;
    auto* lf = static_cast<char*>(std::memchr(start + scanned_, '\n', end_ - begin_ - scanned_));
    if (lf == nullptr) return next_from_source(line);
    return take_line(start, lf, line);
  }

 private:
  // The line from `start` to `lf`, CR LF as LF.
  Result take_line(char* start, const char* lf, std::string_view& line) {
    std::size_t length = static_cast<std::size_t>(lf - start) + 1;
    begin_ += length;
    scanned_ = 0;
    if (length >= 2 && start[length - 2] == '\r') {
      start[length - 2] = '\n';
      --length;
    }
    line = std::string_view(start, length);
    return Result::line;
  }
  // next() for a line that is not yet whole in the block.
  Result next_from_source(std::string_view& line);
  bool fill();

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  std::size_t begin_ = 0;    // first byte not yet handed out
  std::size_t end_ = 0;      // one past the last byte read
  std::size_t scanned_ = 0;  // bytes after begin_ known to hold no LF
  bool ended_ = false;       // nothing more will ever be read
  bool failed_ = false;
};

}  // namespace dictprep
