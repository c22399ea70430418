#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform.h"
#include "short_copy.h"

namespace dictprep {

// Copies a line as read (an LF only as its last byte, and readable bytes
// behind it) to `out`, which has room for one byte more and `spill_bytes`;
// the LF becomes CR LF. Returns the end of the copy.
inline char* copy_line_crlf(char* out, std::string_view line) {
  char* end = copy_spilling(out, line.data(), line.size());
  if (!line.empty() && end[-1] == '\n') {
    end[-1] = '\r';
    *end++ = '\n';
  }
  return end;
}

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
  // A line as the reader hands it out: an LF, if any, only as its last byte,
  // and `spill_bytes` readable bytes behind it. Saves the search for line
  // feeds on the hot path.
  bool write_line(std::string_view line);
  bool write_byte(char byte) {
    if (byte != '\n' && used_ < capacity_) {
      block_[used_++] = byte;
      return !failed_;
    }
    return write_text(std::string_view(&byte, 1));
  }
  // Room for `size` bytes at the end of the buffer, and `spill_bytes` more
  // behind them that may be overwritten; what is written there counts once
  // commit() is given its end. A text longer than the block grows the block,
  // so memory follows the longest text only.
  char* reserve(std::size_t size) {
    if (size > capacity_ - used_) make_room(size);
    return block_.get() + used_;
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

 private:
  bool put(const char* data, std::size_t size);
  void make_room(std::size_t size);
  bool shrink();

  ByteSink& sink_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_ = block_size;  // without the spill bytes
  std::size_t used_ = 0;
  bool failed_ = false;
};

inline bool TextWriter::write_line(std::string_view line) {
  if (line.size() < capacity_ - used_) {
    if (line.empty()) return !failed_;  // an empty view may have no data at all
    used_ = static_cast<std::size_t>(copy_line_crlf(block_.get() + used_, line) - block_.get());
    return !failed_;
  }
  return write_text(line);
}

// Appends `text` to `out` with every LF as CR LF.
void append_crlf(std::string& out, std::string_view text);

}  // namespace dictprep
