#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "byte_copy.h"

namespace dictprep {

// A line with `spill_bytes` readable bytes behind it, so that it may be
// copied with copy_padded and scanned a vector at a time without a check of
// its length. Only those that keep such bytes make one: the line reader, a
// PaddedLineBuffer and a writer's room. A part of a padded line that ends
// where it ends, or before, is padded too.
class PaddedLine {
 public:
  PaddedLine() = default;

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // `i` may reach into the readable bytes behind the line.
  char operator[](std::size_t i) const { return data_[i]; }
  char back() const { return data_[size_ - 1]; }
  std::string_view text() const { return {data_, size_}; }

  // Its first `count` bytes.
  PaddedLine first(std::size_t count) const { return PaddedLine(data_, count); }
  // Its bytes from `offset` on.
  PaddedLine from(std::size_t offset) const { return PaddedLine(data_ + offset, size_ - offset); }

 private:
  friend class LineCursor;
  friend class LineReader;
  friend class PaddedLineBuffer;
  friend class WriterRoom;
  // Behind the empty line that no reader made, readable bytes too.
  static constexpr char no_bytes[spill_bytes] = {};

  PaddedLine(const char* data, std::size_t size) : data_(data), size_(size) {}

  const char* data_ = no_bytes;
  std::size_t size_ = 0;
};

// A line the program keeps past the next read, or builds itself, with the
// readable bytes behind it that a line read has. Reused from line to line,
// so it grows with the longest line only.
class PaddedLineBuffer {
 public:
  // `line` copied in, in place of what the buffer held.
  PaddedLine keep(PaddedLine line) {
    char* to = room(line.size());
    return line_up_to(copy_padded(to, line.data(), line.size()));
  }
  // Room for `size` bytes, in place of what the buffer held, and
  // `spill_bytes` more behind them that may be overwritten.
  char* room(std::size_t size) {
    if (size > capacity_) {
      capacity_ = std::max(size, 2 * capacity_);
      // Not cleared: only the part written takes memory.
      bytes_.reset(new char[capacity_ + spill_bytes]);
    }
    return bytes_.get();
  }
  // What was written to the room, up to `end`.
  PaddedLine line_up_to(const char* end) const {
    return PaddedLine(bytes_.get(), static_cast<std::size_t>(end - bytes_.get()));
  }

 private:
  std::unique_ptr<char[]> bytes_ = std::make_unique<char[]>(spill_bytes);
  std::size_t capacity_ = 0;  // without the spill bytes
};

}  // namespace dictprep
