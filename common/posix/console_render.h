#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace dictprep {

// What a terminal of today shows for the console text of one print: the
// Shift-JIS text (code page 932, so 5C is a backslash and 7E a tilde) in the
// terminal's character set, and the DOS console's cursor escapes in their
// ANSI form. ESC M, CR and LF pass as they are.
class ConsoleRenderer {
 public:
  // `charset` is the iconv name of the terminal's character set. A Shift-JIS
  // one, or one iconv does not know, gets the text bytes unchanged.
  explicit ConsoleRenderer(const std::string& charset);
  ~ConsoleRenderer();
  ConsoleRenderer(const ConsoleRenderer&) = delete;
  ConsoleRenderer& operator=(const ConsoleRenderer&) = delete;

  // The bytes to write for one print; valid until the next call. A byte
  // sequence that does not decode shows as U+FFFD ("?" where the character
  // set has none), and the text goes on with the next byte. The start of a
  // cursor escape at the very end of the text is held back for the next print.
  std::string_view render(std::string_view text);

  // The start of an escape still held back, as it came; for the end of output.
  std::string_view take_held();

  bool cursor_hidden() const { return hidden_; }
  // The last print hid the cursor, whether or not it showed it again after.
  bool hid_cursor() const { return hid_; }

 private:
  void append_text(std::string_view text);
  void decode(std::string_view text);
  void encode();

  bool converts_ = false;
  iconv_t decoder_;  // code page 932 to UTF-32
  iconv_t encoder_;  // UTF-32 to the terminal's set
  std::string held_;
  std::string joined_;  // the held bytes and the next print
  std::string units_;   // one run of text in UTF-32
  std::string out_;
  bool hidden_ = false;
  bool hid_ = false;
};

// True for the names of Shift-JIS and code page 932.
bool is_shift_jis(std::string_view charset);

}  // namespace dictprep
