#include "text_writer.h"

#include <cstring>
#include <string>

namespace dictprep {

TextWriter::TextWriter(ByteSink& sink) : sink_(sink), block_(new char[block_size]) {}

bool TextWriter::write_text(std::string_view text) {
  while (!text.empty()) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) return put(text.data(), text.size());
    std::size_t before = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    if (!put(text.data(), before) || !put("\r\n", 2)) return false;
    text.remove_prefix(before + 1);
  }
  return !failed_;
}

bool TextWriter::put(const char* data, std::size_t size) {
  if (failed_) return false;
  if (size <= block_size - used_) {
    std::memcpy(block_.get() + used_, data, size);
    used_ += size;
    return true;
  }
  if (!flush()) return false;
  if (size >= block_size) {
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
  used_ = 0;
  return !failed_;
}

void append_crlf(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) {
      out.append(text);
      return;
    }
    std::size_t before = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    out.append(text.data(), before);
    out.append("\r\n", 2);
    text.remove_prefix(before + 1);
  }
}

}  // namespace dictprep
