#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "byte_scan.h"
#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// The reader's place in its block. A program's loop borrows it (Frame::lend)
// and keeps it in locals, so that the bytes the loop stores make
// the compiler reload nothing.
class LineCursor {
 public:
  // The next line with its LF, if that LF lies in the block as read so far;
  // false where the reader itself must go on (a line not yet whole in the
  // block, the end of the input), and then nothing is taken.
  bool next(PaddedLine& line) {
    // The line feeds are found 64 bytes at a time and kept as bits, so a
    // short line costs a bit scan rather than a search of its own.
    while (line_feeds_ == 0) {
      if (end_ - scanned_to_ < 64) return false;
      line_feeds_ = line_feed_bits(scanned_to_);
      scanned_to_ += 64;
    }
    char* lf = scanned_to_ - 64 + __builtin_ctzll(line_feeds_);
    line_feeds_ &= line_feeds_ - 1;
    take_line(lf, line);
    return true;
  }

  // next() for a loop that converts umlaut bytes: also the place of the
  // line's first umlaut byte, or npos. Its bits come from the same pass
  // over each 64 bytes as the line feeds'.
  bool next(PaddedLine& line, std::size_t& first_umlaut) {
    if (begin_ != umlauts_from_) [[unlikely]] {
      // Lines were taken the other way since: what was scanned then may hold one.
      umlauts_ = ~std::uint64_t{0};
      umlauts_from_ = begin_;
    }
    while (line_feeds_ == 0) {
      if (end_ - scanned_to_ < 64) return false;
      LineFeedsAndUmlauts bits = line_feed_and_umlaut_bits(scanned_to_);
      // The line goes on: its first byte in these 64 stands for what its
      // bytes before them may hold.
      umlauts_ = bits.umlauts | static_cast<std::uint64_t>(umlauts_ != 0);
      line_feeds_ = bits.line_feeds;
      scanned_to_ += 64;
    }
    const char* step = scanned_to_ - 64;
    std::uint64_t umlauts_of_line = umlauts_ & (line_feeds_ ^ (line_feeds_ - 1));
    umlauts_ ^= umlauts_of_line;
    const char* start = begin_;
    next(line);  // takes the line at once: its LF is a bit of line_feeds_
    umlauts_from_ = begin_;
    first_umlaut = std::string_view::npos;
    if (umlauts_of_line != 0) [[unlikely]] {
      const char* at = step + __builtin_ctzll(umlauts_of_line);
      // A bit before the line (all set, not scanned), or the first of these
      // 64 bytes standing for the line's bytes before them: searched whole.
      bool whole = at < start || (at == step && start < step);
      first_umlaut = first_umlaut_from(line, whole ? 0 : static_cast<std::size_t>(at - start));
    }
    return true;
  }

 private:
  friend class LineReader;
  // The line from begin_ to the LF at `lf`, CR LF as LF.
  void take_line(char* lf, PaddedLine& line) {
    char* start = begin_;
    std::size_t length = static_cast<std::size_t>(lf + 1 - start);
    begin_ = lf + 1;
    if (length >= 2 && start[length - 2] == '\r') {
      start[length - 2] = '\n';
      --length;
    }
    line = PaddedLine(start, length);
  }
  // The first umlaut byte of `line` where none lies before `from` and the
  // byte at `from` may be one.
  static std::size_t first_umlaut_from(PaddedLine line, std::size_t from) {
    if (from < line.size() && is_umlaut_byte(line[from])) return from;
    std::size_t in_rest = find_umlaut(line.from(from));
    return in_rest == std::string_view::npos ? in_rest : from + in_rest;
  }
  // Moves every place by `offset` bytes, for a block moved or replaced.
  void shift(std::ptrdiff_t offset) {
    begin_ += offset;
    end_ += offset;
    scanned_to_ += offset;
    umlauts_from_ += offset;
  }

  char* begin_ = nullptr;       // first byte not yet handed out
  char* end_ = nullptr;         // one past the last byte read
  // Every LF from begin_ up to scanned_to_ is a bit of line_feeds_, which
  // stands for the 64 bytes before scanned_to_.
  char* scanned_to_ = nullptr;
  std::uint64_t line_feeds_ = 0;
  // What next() with umlauts knows, while begin_ is where it left it: a bit
  // of umlauts_ for each byte of the 64 of line_feeds_ not yet passed that
  // may be an umlaut byte (exact where it scanned them, all set where it did
  // not; the first byte of an unfinished line stands for its bytes before).
  char* umlauts_from_ = nullptr;
  std::uint64_t umlauts_ = 0;
};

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
    if (at_.next(line)) [[likely]] return Result::line;
    return next_from_source(line);
  }

  // The same, with `kept`, a line this reader handed out, kept valid: a read
  // that moves the block moves `kept` along.
  Result next_keeping(PaddedLine& kept, PaddedLine& line) {
    if (at_.next(line)) [[likely]] return Result::line;
    kept_ = kept;
    Result result = next_from_source(line);
    kept = kept_;
    kept_ = PaddedLine();
    return result;
  }

  // The cursor, for a loop to keep while it takes lines that lie whole in
  // the block; it is given back before the reader is used again.
  LineCursor lend() const { return at_; }
  void take_back(const LineCursor& cursor) { at_ = cursor; }

  // Releases the file and the block; every later call reports the end.
  void close();

 private:
  // next() for a line that is not yet whole in the block.
  Result next_from_source(PaddedLine& line);
  bool fill();
  // A block of `capacity` bytes and the readable padding behind it.
  static std::unique_ptr<char[]> new_block(std::size_t capacity);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  LineCursor at_;
  // next_keeping's kept line, during its read; none has no bytes.
  PaddedLine kept_;
  bool ended_ = false;       // nothing more will ever be read
  bool failed_ = false;
};

}  // namespace dictprep
