#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace dictprep {

enum class ConsolePartKind {
  shift_jis,       // the console's own text
  code_page_1252,  // a headword
  hide_cursor,     // ESC [>5h
  show_cursor,     // ESC [>5l
  reverse_index,   // ESC M: the cursor up one line
};

struct ConsolePart {
  ConsolePartKind kind;
  std::string_view bytes;  // as they came, an escape's own bytes included
  bool is_text() const { return kind == ConsolePartKind::shift_jis || kind == ConsolePartKind::code_page_1252; }
};

// Cuts each console print into text runs, told apart by their code, and the
// DOS console's escapes, for a device that shows them in a way of its own (a
// terminal of today, a Windows console).
class ConsoleParts {
 public:
  // The parts of one print, in order; valid until the next call. `headwords`
  // are in order, apart and inside `text`. Escapes are found in the whole
  // text, headwords included, and any escape but the three is text. The
  // start of a cursor escape at the very end of a print is held back and
  // joined to the next print.
  std::span<const ConsolePart> split(std::string_view text, std::span<const TextSpan> headwords);

  // True when `text` holds no cursor escape and does not end in the start
  // of one, nor, with `ascii_only`, any byte above 127, and nothing is held
  // back: it then shows as it is, and counts as split.
  bool shows_as_it_is(std::string_view text, bool ascii_only);

  // The start of an escape still held back, as it came; for the end of output.
  std::string take_held();

  bool cursor_hidden() const { return hidden_; }
  // The last print hid the cursor, whether or not it showed it again after.
  bool hid_cursor() const { return hid_; }

 private:
  void add_text(std::string_view text, std::size_t begin, std::size_t end);
  void add(ConsolePartKind kind, std::string_view bytes) { parts_.push_back({kind, bytes}); }

  std::vector<ConsolePart> parts_;
  std::span<const TextSpan> headwords_;
  std::size_t shift_ = 0;  // of the headwords, by the bytes held back
  std::string held_;
  std::string joined_;  // the held bytes and the next print
  bool hidden_ = false;
  bool hid_ = false;
};

}  // namespace dictprep
