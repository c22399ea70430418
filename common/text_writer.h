#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "byte_copy.h"
#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// Room at the end of a writer's buffer: `size` bytes, and `spill_bytes`
// more behind them that may be overwritten.
class WriterRoom {
 public:
  explicit WriterRoom(char* data) : data_(data) {}
  char* data() const { return data_; }
  // The first `size` bytes written there, as a padded line: the room's own
  // spill bytes lie behind them.
  PaddedLine line(std::size_t size) const { return PaddedLine(data_, size); }

 private:
  char* data_;
};

// A writer's place in its buffer, lent to a program's loop like a reader's
// cursor: kept in locals, it is reloaded after no byte the loop stores.
class WriteCursor {
 public:
  WriteCursor() = default;
  // Room for `size` bytes here, and `spill_bytes` more behind them.
  bool has_room(std::size_t size) const { return size <= static_cast<std::size_t>(end_ - at_); }
  // A line as the reader hands it out, or a part of one: already in the form
  // text mode writes, so it is copied as it is.
  void put(PaddedLine bytes) { at_ = copy_padded(at_, bytes.data(), bytes.size()); }
  char* at() const { return at_; }
  const char* end() const { return end_; }
  WriterRoom room() const { return WriterRoom(at_); }
  // What was written from at() on, up to `end`, counts.
  void move_to(const char* end) { at_ = const_cast<char*>(end); }

 private:
  friend class TextWriter;
  WriteCursor(char* at, char* end) : at_(at), end_(end) {}
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// Buffered output in text mode: every LF reaches the sink as CR LF.
// After the first failed write every later call fails too, so a full disk
// is reported once and nothing is written past the failure.
class TextWriter {
 public:
  // Large writes: the kernel takes fewer and larger copies into the page cache.
  static constexpr std::size_t block_size = 1024 * 1024;

  explicit TextWriter(ByteSink& sink);

  bool write_text(std::string_view text);
  // Bytes already in their form on disk: nothing is translated.
  bool write_bytes(std::string_view bytes) {
    if (bytes.size() <= capacity_ - used_) {
      copy_bytes(block_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return !failed_;
    }
    return put(bytes.data(), bytes.size());
  }
  // A line as the reader hands it out, or a part of one, copied as it is.
  bool write(PaddedLine bytes) {
    if (bytes.size() <= capacity_ - used_) {
      used_ = static_cast<std::size_t>(copy_padded(block_.get() + used_, bytes.data(), bytes.size()) - block_.get());
      return !failed_;
    }
    return put(bytes.data(), bytes.size());
  }
  // Room for `size` bytes at the end of the buffer; what is written there
  // counts once commit() is given its end. A text longer than the block
  // grows the block, so memory follows the longest text only.
  WriterRoom reserve(std::size_t size) {
    if (size > capacity_ - used_) make_room(size);
    return WriterRoom(block_.get() + used_);
  }
  bool commit(const char* end) {
    used_ = static_cast<std::size_t>(end - block_.get());
    // A block grown for one long text goes out at once and is given back,
    // so the long text is not held while more text gathers behind it.
    if (capacity_ > block_size) [[unlikely]] return shrink();
    return !failed_;
  }
  bool flush();
  bool failed() const { return failed_; }

  // The cursor, for a loop to keep while what it writes fits the buffer;
  // it is given back before the writer is used again.
  WriteCursor lend() { return WriteCursor(block_.get() + used_, block_.get() + capacity_); }
  void take_back(const WriteCursor& cursor) { used_ = static_cast<std::size_t>(cursor.at_ - block_.get()); }

 private:
  bool put(const char* data, std::size_t size);
  bool shrink();
  void make_room(std::size_t size);

  ByteSink& sink_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_ = block_size;  // without the spill bytes
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace dictprep
