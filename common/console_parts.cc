#include "console_parts.h"

#include <bit>
#include <utility>

#include "byte_copy.h"
#include "byte_scan.h"

namespace dictprep {

namespace {

constexpr std::string_view dos_hide = "\x1B[>5h";
constexpr std::string_view dos_show = "\x1B[>5l";
constexpr std::string_view dos_cursor_prefix = "\x1B[>5";
constexpr std::string_view reverse_index = "\x1BM";

// The start of a cursor escape at the very end of a print, which the next
// print may complete.
bool holds_back(std::string_view rest) {
  return rest.size() < dos_hide.size() && dos_cursor_prefix.starts_with(rest);
}

}  // namespace

std::span<const ConsolePart> ConsoleParts::split(std::string_view text, std::span<const TextSpan> headwords) {
  parts_.clear();
  hid_ = false;
  headwords_ = headwords;
  shift_ = 0;
  if (!held_.empty()) {
    joined_.assign(held_);
    joined_.append(text);
    shift_ = held_.size();
    held_.clear();
    text = joined_;
  }
  std::size_t run = 0;  // start of the text not yet cut
  std::size_t from = 0;
  // ESC is never the second byte of a double-byte character, so the search
  // may run over the text byte by byte.
  for (;;) {
    std::size_t escape = text.find('\x1B', from);
    if (escape == std::string_view::npos) break;
    std::string_view rest = text.substr(escape);
    ConsolePartKind kind;
    std::size_t size = dos_hide.size();
    if (rest.starts_with(dos_hide)) {
      kind = ConsolePartKind::hide_cursor;
      hidden_ = hid_ = true;
    } else if (rest.starts_with(dos_show)) {
      kind = ConsolePartKind::show_cursor;
      hidden_ = false;
    } else if (rest.starts_with(reverse_index)) {
      kind = ConsolePartKind::reverse_index;
      size = reverse_index.size();
    } else if (holds_back(rest)) {
      add_text(text, run, escape);
      held_.assign(rest);
      return parts_;
    } else {
      from = escape + 1;  // another escape: its bytes are text like any other
      continue;
    }
    add_text(text, run, escape);
    add(kind, text.substr(escape, size));
    run = from = escape + size;
  }
  add_text(text, run, text.size());
  return parts_;
}

ConsoleParts::Scan ConsoleParts::scan(std::string_view text) const {
  Scan found{PrintShape::cursor_escapes};
  if (!held_.empty()) return found;
  bool ascii = true;
  // Sixteen bytes of the text from `from` on, those before `seen` already
  // looked at: false at a cursor escape.
  auto plain_bytes = [&](ConsoleBytes bytes, std::size_t from, std::size_t seen) {
    unsigned skip = static_cast<unsigned>(seen - from);
    if (unsigned high = bytes.high >> skip; ascii && high != 0) {
      found.high_begin = seen + static_cast<unsigned>(std::countr_zero(high));
      ascii = false;
    }
    for (unsigned escapes = bytes.escapes >> skip; escapes != 0; escapes &= escapes - 1) {
      std::size_t at = seen + static_cast<unsigned>(std::countr_zero(escapes));
      if (at + 1 < text.size() && text[at + 1] != '[') continue;  // ESC M, most often
      std::string_view rest = text.substr(at);
      if (rest.starts_with(dos_hide) || rest.starts_with(dos_show) || holds_back(rest)) return false;
    }
    return true;
  };
  std::size_t i = 0;
  for (; i + 16 <= text.size(); i += 16) {
    if (!plain_bytes(console_bytes(text.data() + i), i, i)) return found;
  }
  if (i < text.size()) {
    bool plain;
    if (text.size() >= 16) {
      std::size_t last = text.size() - 16;
      plain = plain_bytes(console_bytes(text.data() + last), last, i);
    } else {
      // NUL bytes behind a short text: neither high nor an escape.
      char padded[16] = {};
      copy_bytes(padded, text.data(), text.size());
      plain = plain_bytes(console_bytes(padded), 0, 0);
    }
    if (!plain) return found;
  }
  found.shape = ascii ? PrintShape::ascii : PrintShape::no_cursor_escape;
  return found;
}

std::string ConsoleParts::take_held() { return std::exchange(held_, {}); }

void ConsoleParts::add_text(std::string_view text, std::size_t begin, std::size_t end) {
  cut_by_marks(text, begin, end, headwords_, shift_, [&](const ConsolePart& part) { parts_.push_back(part); });
}

}  // namespace dictprep
