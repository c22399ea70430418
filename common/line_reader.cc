#include "line_reader.h"

#include <cstring>
#include <utility>

namespace dictprep {

namespace {
constexpr char end_of_file_byte = 26;
}

LineReader::LineReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), block_(new_block(block_size)), capacity_(block_size) {
  at_.begin_ = at_.end_ = at_.scanned_to_ = at_.umlauts_from_ = block_.get();
}

std::unique_ptr<char[]> LineReader::new_block(std::size_t capacity) {
  std::unique_ptr<char[]> block(new char[capacity + spill_bytes]);
  std::memset(block.get() + capacity, 0, spill_bytes);
  return block;
}

void LineReader::close() {
  source_.reset();
  block_.reset();
  at_ = LineCursor();
  ended_ = true;
  failed_ = false;
}

// Here no LF lies between the cursor's begin and its scanned part.
LineReader::Result LineReader::next_from_source(PaddedLine& line) {
  if (!block_) return Result::end;
  for (;;) {
    char* scan_from = at_.scanned_to_;
    auto* lf = static_cast<char*>(std::memchr(scan_from, '\n', static_cast<std::size_t>(at_.end_ - scan_from)));
    if (lf != nullptr) {
      at_.scanned_to_ = lf + 1;
      at_.take_line(lf, line);
      return Result::line;
    }
    at_.scanned_to_ = at_.end_;
    if (ended_) {
      if (failed_) return Result::failure;
      if (at_.begin_ == at_.end_) return Result::end;
      line = PaddedLine(at_.begin_, static_cast<std::size_t>(at_.end_ - at_.begin_));
      at_.begin_ = at_.end_;
      return Result::line;
    }
    if (!fill()) ended_ = true;
  }
}

// Makes room behind the unfinished line, with the kept line, if any, just
// before it, and reads once more. False when the input has ended or failed.
bool LineReader::fill() {
  char* block = block_.get();
  char* unfinished_to = block;
  if (!kept_.empty()) {
    // Only the kept line stays of the lines before: a long group of lines
    // behind it does not make the block grow.
    std::memmove(block, kept_.data(), kept_.size());
    kept_ = PaddedLine(block, kept_.size());
    unfinished_to += kept_.size();
  }
  if (at_.begin_ > unfinished_to) {
    std::size_t unfinished = static_cast<std::size_t>(at_.end_ - at_.begin_);
    std::memmove(unfinished_to, at_.begin_, unfinished);
    at_.shift(unfinished_to - at_.begin_);
  }
  std::size_t used = static_cast<std::size_t>(at_.end_ - block);
  // A line longer than the block: memory grows with the longest line only.
  // So it does where a long kept line leaves less room than itself, so that
  // each read takes at least as much.
  if (used == capacity_ || capacity_ - used < kept_.size()) {
    std::unique_ptr<char[]> larger = new_block(capacity_ * 2);
    std::memcpy(larger.get(), block, used);
    at_.shift(larger.get() - block);
    if (!kept_.empty()) kept_ = PaddedLine(larger.get(), kept_.size());
    block_ = std::move(larger);
    capacity_ *= 2;
  }
  long got = source_->read(at_.end_, capacity_ - used);
  if (got < 0) {
    failed_ = true;
    return false;
  }
  if (got == 0) return false;
  std::size_t count = static_cast<std::size_t>(got);
  auto* stop = static_cast<char*>(std::memchr(at_.end_, end_of_file_byte, count));
  if (stop != nullptr) {
    at_.end_ = stop;
    return false;  // after byte 26 nothing more is ever taken from the file
  }
  at_.end_ += count;
  return true;
}

}  // namespace dictprep
