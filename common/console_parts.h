#pragma once

#include <algorithm>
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
  file_name,       // a word of the command line, in the bytes it came in
  hide_cursor,     // ESC [>5h
  show_cursor,     // ESC [>5l
  reverse_index,   // ESC M: the cursor up one line
};

struct ConsolePart {
  ConsolePartKind kind;
  std::string_view bytes;  // as they came, an escape's own bytes included
  int argument = 0;        // a file name's word of the command line
  bool is_text() const {
    return kind == ConsolePartKind::shift_jis || kind == ConsolePartKind::code_page_1252 ||
           kind == ConsolePartKind::file_name;
  }
};

// What a print needs of the cutting below, for a device that can take some
// prints whole.
enum class PrintShape {
  ascii,             // ASCII and no cursor escape: the same in both codes
  no_cursor_escape,  // none in it, none begun at its end, none held back
  cursor_escapes,    // anything else
};

// Hands each stretch of text[begin, end) that is of one kind to
// `run(part)`; `marks` as for ConsoleParts::split, each moved by `shift`,
// and those passed are dropped from it.
template <typename Run>
void cut_by_marks(std::string_view text, std::size_t begin, std::size_t end,
                  std::span<const TextSpan>& marks, std::size_t shift, Run&& run) {
  while (begin < end) {
    // An empty mark cuts nothing, not even a double-byte character.
    while (!marks.empty() && (marks.front().end + shift <= begin || marks.front().begin >= marks.front().end)) {
      marks = marks.subspan(1);
    }
    std::size_t cut = end;
    ConsolePartKind kind = ConsolePartKind::shift_jis;
    int argument = 0;
    if (!marks.empty()) {
      const TextSpan& marked = marks.front();
      if (marked.begin + shift <= begin) {
        kind = marked.kind == TextKind::file_name ? ConsolePartKind::file_name : ConsolePartKind::code_page_1252;
        argument = marked.argument;
        cut = std::min(end, marked.end + shift);
      } else {
        cut = std::min(end, marked.begin + shift);
      }
    }
    run(ConsolePart{kind, text.substr(begin, cut - begin), argument});
    begin = cut;
  }
}

// Cuts each console print into text runs, told apart by their code, and the
// DOS console's escapes, for a device that shows them in a way of its own (a
// terminal of today, a Windows console).
class ConsoleParts {
 public:
  // The parts of one print, in order; valid until the next call. `headwords`
  // (the headwords and file names) are in order, apart and inside `text`.
  // Escapes are found in the whole text, headwords included, and any escape
  // but the three is text. The
  // start of a cursor escape at the very end of a print is held back and
  // joined to the next print.
  std::span<const ConsolePart> split(std::string_view text, std::span<const TextSpan> headwords);

  // What one scan of `text`, as the next print, finds: its shape and,
  // without cursor escapes, where its first byte above 127 is.
  struct Scan {
    PrintShape shape;
    std::size_t high_begin = 0;
  };
  Scan scan(std::string_view text) const;
  // Takes the next print, which holds no cursor escape, without splitting it.
  void take_whole() { hid_ = false; }

  // The start of an escape still held back, as it came; for the end of output.
  std::string take_held();
  bool holds_escape_start() const { return !held_.empty(); }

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
