/*
 * Gathers output in one block and passes it to the sink when the next piece does not fit, on a
 * flush, or when a grown block is committed. Older bytes are flushed first, which keeps the order,
 * and failed_ stops every later sink write.
 */
#include "text_writer.h"

#include <cstring>

#include "crlf.h"

namespace dictprep {

TextWriter::TextWriter(ByteSink& sink) : sink_(sink), block_(new char[block_size + spill_bytes]) {}

void TextWriter::make_room(std::size_t size) {
  // After a failure nothing more is written: the room is scratch space, and
  // commit() reports the failure.
  if (!flush()) used_ = 0;
  if (size > capacity_) {
    // The old bytes are flushed or dropped by now, so none are carried over.
    block_.reset(new char[size + spill_bytes]);
    capacity_ = size;
  }
}

bool TextWriter::shrink() {
  bool written = flush();
  block_.reset(new char[block_size + spill_bytes]);
  capacity_ = block_size;
  return written;
}

bool TextWriter::write_text(std::string_view text) {
  put_crlf(text, [&](std::string_view piece) { put(piece.data(), piece.size()); });
  return !failed_;
}

bool TextWriter::put(const char* data, std::size_t size) {
  if (failed_) return false;
  if (size <= capacity_ - used_) {
    std::memcpy(block_.get() + used_, data, size);
    used_ += size;
    return true;
  }
  if (!flush()) return false;
  if (size >= capacity_) {
    if (!sink_.write(data, size)) failed_ = true;
    return !failed_;
  }
  std::memcpy(block_.get(), data, size);
  used_ = size;
  return true;
}

bool TextWriter::flush() {
  if (failed_) return false;
  if (used_ > 0 && !sink_.write(block_.get(), used_)) failed_ = true;
  // Cleared after a failed write too, since the sink may already hold part of these bytes.
  used_ = 0;
  return !failed_;
}

}  // namespace dictprep
