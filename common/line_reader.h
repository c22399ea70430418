#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "byte_scan.h"
#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// Reads a DOS text file line by line. Text mode: CR LF becomes LF wherever
// the pair falls, every other CR stays, and byte 26 ends the input for good.
// A line is handed out whole, whatever its length, as a padded line in the
// reader's own block; it stays valid until the next call.
class LineReader {
 public:
  enum class Result { line, end, failure };

  static constexpr std::size_t block_size = 256 * 1024;

  explicit LineReader(std::unique_ptr<ByteSource> source);

  // The next line with its LF (none on a last line without one).
  Result next(PaddedLine& line) {
    // The line feeds are found 64 bytes at a time and kept as bits, so a
    // short line costs a bit scan rather than a search of its own.
    while (line_feeds_ == 0) {
      if (scanned_to_ + 64 > end_) return next_from_source(line);
      line_feeds_ = line_feed_bits(block_.get() + scanned_to_);
      scanned_to_ += 64;
    }
    std::size_t lf = scanned_to_ - 64 + static_cast<std::size_t>(__builtin_ctzll(line_feeds_));
    line_feeds_ &= line_feeds_ - 1;
    return take_line(lf, line);
  }

  // Releases the file and the block; every later call reports the end.
  void close();

 private:
  // The line from begin_ to the LF at `lf`, CR LF as LF.
  Result take_line(std::size_t lf, PaddedLine& line) {
    char* start = block_.get() + begin_;
    std::size_t length = lf + 1 - begin_;
    begin_ = lf + 1;
    if (length >= 2 && start[length - 2] == '\r') {
      start[length - 2] = '\n';
      --length;
    }
    line = PaddedLine(start, length);
    return Result::line;
  }
  // next() for a line that is not yet whole in the block.
  Result next_from_source(PaddedLine& line);
  bool fill();
  // A block of `capacity` bytes and the readable padding behind it.
  static std::unique_ptr<char[]> new_block(std::size_t capacity);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  std::size_t begin_ = 0;    // first byte not yet handed out
  std::size_t end_ = 0;      // one past the last byte read
  // Every LF from begin_ up to scanned_to_ is a bit of line_feeds_, which
  // stands for the 64 bytes before scanned_to_.
  std::size_t scanned_to_ = 0;
  std::uint64_t line_feeds_ = 0;
  bool ended_ = false;       // nothing more will ever be read
  bool failed_ = false;
};

}  // namespace dictprep
