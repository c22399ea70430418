#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "padded_line.h"

namespace dictprep::testing {

// `text` as a padded line with `behind`, repeated, in the readable bytes
// behind it: a scan or a copy that went past the end of the line would show
// them.
class PaddedText {
 public:
  PaddedText(std::string_view text, std::string_view behind) {
    char* room = buffer_.room(text.size());
    if (!text.empty()) std::memcpy(room, text.data(), text.size());
    for (std::size_t i = 0; i < spill_bytes; ++i) room[text.size() + i] = behind[i % behind.size()];
    line_ = buffer_.line_up_to(room + text.size());
  }
  PaddedText(std::string_view text, char behind) : PaddedText(text, std::string_view(&behind, 1)) {}
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;

  PaddedLine line() const { return line_; }

 private:
  PaddedLineBuffer buffer_;
  PaddedLine line_;
};

}  // namespace dictprep::testing
