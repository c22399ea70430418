#include "line_reader.h"

#include <cstring>
#include <utility>

namespace dictprep {

namespace {
constexpr char end_of_file_byte = 26;
}

LineReader::LineReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), block_(new_block(block_size)), capacity_(block_size) {}

std::unique_ptr<char[]> LineReader::new_block(std::size_t capacity) {
  std::unique_ptr<char[]> block(new char[capacity + spill_bytes]);
  std::memset(block.get() + capacity, 0, spill_bytes);
  return block;
}

void LineReader::close() {
  source_.reset();
  block_.reset();
  begin_ = end_ = scanned_to_ = 0;
  line_feeds_ = 0;
  ended_ = true;
  failed_ = false;
}

// Here no LF lies between begin_ and scanned_to_.
LineReader::Result LineReader::next_from_source(PaddedLine& line) {
  if (!block_) return Result::end;
  for (;;) {
    auto* lf = static_cast<char*>(std::memchr(block_.get() + scanned_to_, '\n', end_ - scanned_to_));
    if (lf != nullptr) {
      scanned_to_ = static_cast<std::size_t>(lf - block_.get()) + 1;
      return take_line(scanned_to_ - 1, line);
    }
    scanned_to_ = end_;
    if (ended_) {
      if (failed_) return Result::failure;
      if (begin_ == end_) return Result::end;
      line = PaddedLine(block_.get() + begin_, end_ - begin_);
      begin_ = end_;
      return Result::line;
    }
    if (!fill()) ended_ = true;
  }
}

// Makes room behind the unfinished line and reads once more. False when the
// input has ended or failed.
bool LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_to_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // A line longer than the block: memory grows with the longest line only.
    std::unique_ptr<char[]> larger = new_block(capacity_ * 2);
    std::memcpy(larger.get(), block_.get(), end_);
    block_ = std::move(larger);
    capacity_ *= 2;
  }
  long got = source_->read(block_.get() + end_, capacity_ - end_);
  if (got < 0) {
    failed_ = true;
    return false;
  }
  if (got == 0) return false;
  std::size_t count = static_cast<std::size_t>(got);
  auto* stop = static_cast<char*>(std::memchr(block_.get() + end_, end_of_file_byte, count));
  if (stop != nullptr) {
    end_ = static_cast<std::size_t>(stop - block_.get());
    return false;  // after byte 26 nothing more is ever taken from the file
  }
  end_ += count;
  return true;
}

}  // namespace dictprep
