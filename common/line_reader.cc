#include "line_reader.h"

#include <cstring>
#include <utility>

namespace dictprep {

namespace {
constexpr char end_of_file_byte = 26;
// Before the block: the byte a line at its start finds before itself, never a CR.
constexpr std::size_t guard_bytes = 16;
}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
  replace_block(block_size, 0);
  at_.begin_ = at_.end_ = at_.scanned_to_ = at_.last_begin_ = block_;
}

std::unique_ptr<char[]> LineReader::replace_block(std::size_t capacity, std::size_t unfinished) {
  std::unique_ptr<char[]> storage(new char[guard_bytes + capacity + spill_bytes]);
  char* block = storage.get() + guard_bytes;
  std::memset(storage.get(), 0, guard_bytes);
  std::memset(block + capacity, 0, spill_bytes);
  if (storage_) {
    std::memcpy(block, at_.begin_, unfinished);
    at_.shift(block - at_.begin_);
  }
  // The line before, if it lay in the old block, stays there.
  at_.last_begin_ = at_.begin_;
  block_ = block;
  capacity_ = capacity;
  std::swap(storage, storage_);
  return storage;
}

void LineReader::close() {
  source_.reset();
  storage_.reset();
  retired_.reset();
  block_ = nullptr;
  at_ = LineCursor();
  ended_ = true;
  failed_ = false;
}

PaddedLine LineReader::with_crlf(const char* begin, const char* lf) {
  std::size_t text = static_cast<std::size_t>(lf - begin);
  PaddedLineBuffer& buffer = bare_lf_lines_[bare_lf_turn_];
  bare_lf_turn_ = !bare_lf_turn_;
  char* to = buffer.room(text + 2);
  std::memcpy(to, begin, text);
  std::memcpy(to + text, "\r\n", 2);
  return buffer.line_up_to(to + text + 2);
}

LineReader::Result LineReader::next_from_source(PaddedLine& line) {
  if (!block_) return Result::end;
  // The line before this read's lies in the block now: a block this reader
  // left for a longer one is no longer needed.
  retired_.reset();
  if (at_.line_feeds_ != 0) {
    // The cursor stopped at a bare LF it had found.
    at_.scanned_to_ = at_.begin_;
    at_.line_feeds_ = 0;
  }
  // The line taken here ends where the cursor will look next: nothing of
  // a line is left behind that it would have to have marked.
  at_.marks_ = 0;
  at_.marked_before_ = false;
  for (;;) {
    char* scan_from = at_.scanned_to_;
    auto* lf = static_cast<char*>(std::memchr(scan_from, '\n', static_cast<std::size_t>(at_.end_ - scan_from)));
    if (lf != nullptr) {
      at_.scanned_to_ = lf + 1;
      if (lf > at_.begin_ && lf[-1] == '\r') {
        at_.take(lf + 1, line);
      } else {
        line = with_crlf(at_.begin_, lf);
        at_.begin_ = at_.last_begin_ = lf + 1;
      }
      return Result::line;
    }
    at_.scanned_to_ = at_.end_;
    if (ended_) {
      if (failed_) return Result::failure;
      if (at_.begin_ == at_.end_) return Result::end;
      at_.take(at_.end_, line);
      return Result::line;
    }
    if (!fill()) ended_ = true;
  }
}

// Makes room for a read behind the unfinished line, which moves to the
// block's start, and reads once more. The line handed out last stays where
// it is: the read stops short of it, or, where that leaves too little room,
// goes into a new block, and the old one is kept until the next read. False
// when the input has ended or failed.
bool LineReader::fill() {
  const std::size_t unfinished = static_cast<std::size_t>(at_.end_ - at_.begin_);
  // Where the line before begins, if it lies in the block; reads stop there.
  char* stop = at_.last_begin_ < at_.begin_ ? at_.last_begin_ : block_ + capacity_;
  bool roomy = stop >= block_ + unfinished && static_cast<std::size_t>(stop - block_) - unfinished >= capacity_ / 4;
  if (roomy) {
    if (at_.begin_ > block_) {
      // Only the unfinished line moves; the line before stays where it lies.
      char* line_before = at_.last_begin_ < at_.begin_ ? at_.last_begin_ : nullptr;
      std::memmove(block_, at_.begin_, unfinished);
      at_.shift(block_ - at_.begin_);
      at_.last_begin_ = line_before != nullptr ? line_before : at_.begin_;
    }
  } else {
    // A line longer than a quarter of the block: memory grows with the
    // longest lines only.
    std::size_t capacity = capacity_;
    while (capacity - unfinished < capacity / 4) capacity *= 2;
    std::unique_ptr<char[]> old = replace_block(capacity, unfinished);
    // The line before lies in the first block this read replaced.
    if (!retired_) retired_ = std::move(old);
    stop = block_ + capacity_;
  }
  long got = source_->read(at_.end_, static_cast<std::size_t>(stop - at_.end_));
  if (got < 0) {
    failed_ = true;
    return false;
  }
  if (got == 0) return false;
  std::size_t count = static_cast<std::size_t>(got);
  auto* stop_byte = static_cast<char*>(std::memchr(at_.end_, end_of_file_byte, count));
  if (stop_byte != nullptr) {
    at_.end_ = stop_byte;
    return false;  // after byte 26 nothing more is ever taken from the file
  }
  at_.end_ += count;
  return true;
}

}  // namespace dictprep
