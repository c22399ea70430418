#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "padded_line.h"

namespace dictprep::testkit {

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

// A line of text as the line reader hands it out: its last LF as CR LF, as
// text mode writes it back.
inline std::string as_read(std::string_view text) {
  std::string line(text);
  if (!line.empty() && line.back() == '\n') line.insert(line.size() - 1, 1, '\r');
  return line;
}

// What text mode gives in memory for a line the reader handed out: its CR LF as LF.
inline std::string as_text(PaddedLine line) {
  std::string text(line.text());
  if (!text.empty() && text.back() == '\n') text.erase(text.size() - 2, 1);
  return text;
}

}  // namespace dictprep::testkit
