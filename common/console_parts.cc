#include "console_parts.h"

#include <algorithm>
#include <utility>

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

bool ConsoleParts::shows_as_it_is(std::string_view text, bool ascii_only) {
  if (!held_.empty()) return false;
  const unsigned char top = ascii_only ? 0x80 : 0xFF;  // 0xFF: no byte is too high
  auto is_wanted = [&](char c) { return c == '\x1B' || static_cast<unsigned char>(c) >= top; };
#if defined(__SSE2__)
  auto wanted_in = [&](__m128i chunk) {
    unsigned escapes = byte_mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\x1B')));
    return ascii_only ? escapes | byte_mask(chunk) : escapes;
  };
#else
  auto wanted_in = [](int) { return 0u; };  // not called
#endif
  for (std::size_t from = 0;;) {
    std::size_t at = find_first_byte(text.substr(from), is_wanted, wanted_in);
    if (at == std::string_view::npos) break;
    from += at;
    std::string_view rest = text.substr(from);
    if (rest[0] != '\x1B' || rest.starts_with(dos_hide) || rest.starts_with(dos_show) || holds_back(rest)) {
      return false;
    }
    ++from;
  }
  hid_ = false;
  return true;
}

std::string ConsoleParts::take_held() { return std::exchange(held_, {}); }

void ConsoleParts::add_text(std::string_view text, std::size_t begin, std::size_t end) {
  while (begin < end) {
    // An empty headword cuts nothing, not even a double-byte character.
    while (!headwords_.empty() &&
           (headwords_.front().end + shift_ <= begin || headwords_.front().begin >= headwords_.front().end)) {
      headwords_ = headwords_.subspan(1);
    }
    std::size_t cut = end;
    ConsolePartKind kind = ConsolePartKind::shift_jis;
    if (!headwords_.empty()) {
      std::size_t headword_begin = headwords_.front().begin + shift_;
      if (headword_begin <= begin) {
        kind = ConsolePartKind::code_page_1252;
        cut = std::min(end, headwords_.front().end + shift_);
      } else {
        cut = std::min(end, headword_begin);
      }
    }
    add(kind, text.substr(begin, cut - begin));
    begin = cut;
  }
}

}  // namespace dictprep
