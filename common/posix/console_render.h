#pragma once

#include <iconv.h>

#include <span>
#include <string>
#include <string_view>

#include "console_parts.h"
#include "console_unicode.h"
#include "platform.h"

namespace dictprep {

// What a terminal of today shows for the console text of one print: the
// Shift-JIS text (code page 932, so 5C is a backslash and 7E a tilde), and
// the headwords in it as code page 1252, in the terminal's character set;
// the file names in it in their own bytes, which are the locale's;
// the DOS console's cursor escapes in their ANSI form. ESC M, CR and LF pass
// as they are.
class ConsoleRenderer {
 public:
  // `charset` is the iconv name of the terminal's character set. A Shift-JIS
  // one, or one iconv does not know, gets the text bytes unchanged.
  explicit ConsoleRenderer(const std::string& charset);
  ~ConsoleRenderer();
  ConsoleRenderer(const ConsoleRenderer&) = delete;
  ConsoleRenderer& operator=(const ConsoleRenderer&) = delete;

  // The bytes to write for one print; valid until the next call and while
  // `text` is (it may be `text` itself). A byte that does not decode shows
  // as U+FFFD ("?" where the character set has none), and the text goes on
  // with the next byte; so does a headword's character that the set has no
  // form for. The start of a cursor escape at the very end of the text is
  // held back for the next print.
  std::string_view render(std::string_view text, std::span<const TextSpan> headwords = {}) {
    std::string_view shown = render_plain(text, headwords);
    return shown.data() != nullptr ? shown : render_parts(text, headwords);
  }

  // The same in one pass for most prints on a UTF-8 terminal: those with no
  // escape but ESC M, when nothing is held back (put_utf8_print); a view
  // without data for any other, which render_parts takes.
  std::string_view render_plain(std::string_view text, std::span<const TextSpan> headwords) {
    if (mode_ != Mode::utf8 || parts_.holds_escape_start()) return {};
    used_ = 0;
    char* start = room(utf8_room(text.size()));
    char* end = put_utf8_print(start, text, headwords);
    if (end == nullptr) return {};
    parts_.take_whole();
    return {start, static_cast<std::size_t>(end - start)};
  }
  // Apart, so that the common case above costs no more than it needs.
  [[gnu::noinline]] std::string_view render_parts(std::string_view text, std::span<const TextSpan> headwords);

  // The start of an escape still held back, as it came; for the end of output.
  std::string_view take_held();

  bool cursor_hidden() const { return parts_.cursor_hidden(); }
  // The last print hid the cursor, whether or not it showed it again after.
  bool hid_cursor() const { return parts_.hid_cursor(); }

 private:
  enum class Mode { unchanged, utf8, iconv };

  char* room(std::size_t size) {
    if (out_.size() - used_ < size) grow(size);
    return out_.data() + used_;
  }
  void grow(std::size_t size);
  void append(std::string_view bytes);
  void append_text(const ConsolePart& text);
  void encode(iconv_t encoder, std::string_view replacement);

  Mode mode_ = Mode::unchanged;
  ConsoleParts parts_;
  iconv_t shows_ = reinterpret_cast<iconv_t>(-1);       // from UTF-32, transliterated where it can
  iconv_t shows_exactly_ = reinterpret_cast<iconv_t>(-1);  // from UTF-32, not transliterated
  std::string undecodable_;   // what an undecodable byte shows as
  std::u32string units_;      // one text part, decoded
  std::string out_;           // grows, never shrinks: the bytes are out_[0, used_)
  std::size_t used_ = 0;
  std::string held_;
};

// True for the names of Shift-JIS and code page 932.
bool is_shift_jis(std::string_view charset);

}  // namespace dictprep
