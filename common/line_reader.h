#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "byte_scan.h"
#include "bytes16.h"
#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// The reader's place in its block. A program's loop borrows it (Frame::each)
// and keeps it in locals, so that the bytes the loop stores make the
// compiler reload nothing.
class LineCursor {
 public:
  // The next line, if it lies whole in the block as read so far and ends in
  // CR LF, as nearly every line of a DOS file does: such a line is its own
  // text-mode round trip, handed out as it lies, and the block is never
  // written to. False where the reader itself must go on (a bare LF, a line
  // not yet whole, the end of the input), and then nothing is taken.
  bool next(PaddedLine& line) {
    // The line feeds are found 64 bytes at a time and kept as bits, so a
    // short line costs a bit scan rather than a search of its own.
    while (line_feeds_ == 0) {
      if (end_ - scanned_to_ < 64) return false;
      line_feeds_ = line_feed_bits(scanned_to_);
      scanned_to_ += 64;
    }
    const char* lf = scanned_to_ - 64 + __builtin_ctzll(line_feeds_);
    // The byte before a line is the LF of the one before, or the block's
    // guard: a CR seen here is the line's own.
    if (lf[-1] != '\r') [[unlikely]] return false;
    line_feeds_ &= line_feeds_ - 1;
    take(lf + 1, line);
    return true;
  }

  // next() for a loop that looks for some bytes in its lines: also `first`,
  // the place of the line's first byte for which `marks_in(sixteen bytes)`
  // sets its bit, or npos, found in the same pass over each 64 bytes as the
  // line feeds. A loop takes all its lines of a cursor the one way or the other.
  template <typename MarksIn>
  bool next(PaddedLine& line, std::size_t& first, MarksIn marks_in) {
    while (line_feeds_ == 0) {
      if (end_ - scanned_to_ < 64) return false;
      // Bits left of the window behind are the unfinished line's.
      marked_before_ |= marks_ != 0;
      line_feeds_ = line_feed_bits(scanned_to_);
      marks_ = bytes16::bits_of_64(scanned_to_, marks_in);
      scanned_to_ += 64;
    }
    const char* window = scanned_to_ - 64;
    auto at = static_cast<unsigned>(__builtin_ctzll(line_feeds_));
    const char* lf = window + at;
    if (lf[-1] != '\r') [[unlikely]] return false;
    line_feeds_ &= line_feeds_ - 1;
    std::uint64_t of_line = marks_ & (~std::uint64_t{0} >> (63 - at));
    marks_ ^= of_line;
    const char* start = begin_;
    take(lf + 1, line);
    first = std::string_view::npos;
    if (marked_before_ || of_line != 0) [[unlikely]] {
      first = marked_before_ ? byte_scan::find_first(line, marks_in)
                             : static_cast<std::size_t>(window + __builtin_ctzll(of_line) - start);
      marked_before_ = false;
    }
    return true;
  }

 private:
  friend class LineReader;
  void take(const char* end, PaddedLine& line) {
    line = PaddedLine(begin_, static_cast<std::size_t>(end - begin_));
    last_begin_ = begin_;
    begin_ = const_cast<char*>(end);
  }
  // Moves every place by `offset` bytes, for a block moved or replaced.
  void shift(std::ptrdiff_t offset) {
    begin_ += offset;
    end_ += offset;
    scanned_to_ += offset;
    last_begin_ += offset;
  }

  char* begin_ = nullptr;       // first byte not yet handed out
  char* end_ = nullptr;         // one past the last byte read
  // Every LF from begin_ up to scanned_to_ is a bit of line_feeds_, which
  // stands for the 64 bytes before scanned_to_.
  char* scanned_to_ = nullptr;
  std::uint64_t line_feeds_ = 0;
  // What next() with marks knows: a bit of marks_ for each byte of the 64
  // of line_feeds_ not yet handed out that is marked, and whether the line
  // not yet whole has a marked byte before them.
  std::uint64_t marks_ = 0;
  bool marked_before_ = false;
  // Where the line handed out last begins, if it lies in the block (else
  // begin_): a read keeps it whole.
  char* last_begin_ = nullptr;
};

// Reads a DOS text file line by line. Each line is handed out whole, in the
// form text mode writes it back: its bytes, then CR LF where it ends with a
// line feed (a bare LF comes as CR LF, a lone CR stays, CR CR LF stays), and
// nothing behind a last line without one; byte 26 ends the input for good. A
// line is a padded line, valid through the next read of the same reader:
// the line before stays whole while the next is read.
class LineReader {
 public:
  enum class Result { line, end, failure };

  static constexpr std::size_t block_size = 256 * 1024;

  explicit LineReader(std::unique_ptr<ByteSource> source);

  Result next(PaddedLine& line) {
    if (at_.next(line)) [[likely]] return Result::line;
    return next_from_source(line);
  }

  // The cursor, for a loop to keep while it takes lines that lie whole in
  // the block; it is given back before the reader is used again.
  LineCursor lend() const { return at_; }
  void take_back(const LineCursor& cursor) { at_ = cursor; }

  // Releases the file and the block; every later call reports the end.
  void close();

 private:
  // next() for a line the cursor does not take.
  Result next_from_source(PaddedLine& line);
  // A line that ends in a bare LF, with CR LF, in a buffer of its own; two
  // in turn, so that the line before stays whole.
  PaddedLine with_crlf(const char* begin, const char* lf);
  bool fill();
  // A new block, with the unfinished line at its start; returns the old one.
  std::unique_ptr<char[]> replace_block(std::size_t capacity, std::size_t unfinished);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> storage_;  // the block, with its guard bytes before it
  std::unique_ptr<char[]> retired_;  // the block before, while a line handed out lies there
  char* block_ = nullptr;
  std::size_t capacity_ = 0;
  LineCursor at_;
  PaddedLineBuffer bare_lf_lines_[2];
  bool bare_lf_turn_ = false;
  bool ended_ = false;  // nothing more will ever be read
  bool failed_ = false;
};

}  // namespace dictprep
