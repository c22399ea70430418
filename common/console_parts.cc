#include "console_parts.h"

#include <utility>

#include "byte_scan.h"  // byte_mask
#include "short_copy.h"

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

PrintShape ConsoleParts::shape(std::string_view text) const {
  if (!held_.empty()) return PrintShape::cursor_escapes;
  // An escape that starts no cursor escape is text.
  auto plain_escape = [&](std::size_t at) {
    if (at + 1 < text.size() && text[at + 1] != '[') return true;  // ESC M, most often
    std::string_view rest = text.substr(at);
    return !rest.starts_with(dos_hide) && !rest.starts_with(dos_show) && !holds_back(rest);
  };
  bool ascii = true;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes of the text from `from` on, those before `seen` already looked at.
  auto plain_bytes = [&](__m128i chunk, std::size_t from, std::size_t seen) {
    unsigned skip = static_cast<unsigned>(seen - from);
    if ((byte_mask(chunk) >> skip) != 0) ascii = false;
    for (unsigned escapes = byte_mask(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\x1B'))) >> skip; escapes != 0;
         escapes &= escapes - 1) {
      if (!plain_escape(seen + static_cast<unsigned>(__builtin_ctz(escapes)))) return false;
    }
    return true;
  };
  auto plain_chunk = [&](std::size_t from, std::size_t seen) {
    return plain_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from)), from, seen);
  };
  for (; i + 16 <= text.size(); i += 16) {
    if (!plain_chunk(i, i)) return PrintShape::cursor_escapes;
  }
  if (i < text.size()) {
    if (text.size() >= 16) {
      if (!plain_chunk(text.size() - 16, i)) return PrintShape::cursor_escapes;
    } else {
      // NUL bytes behind a short text: neither high nor an escape.
      alignas(16) char padded[16] = {};
      copy_bytes(padded, text.data(), text.size());
      if (!plain_bytes(_mm_load_si128(reinterpret_cast<const __m128i*>(padded)), 0, 0)) {
        return PrintShape::cursor_escapes;
      }
    }
    i = text.size();
  }
#endif
  for (; i < text.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) ascii = false;
    if (byte == 0x1B && !plain_escape(i)) return PrintShape::cursor_escapes;
  }
  return ascii ? PrintShape::ascii : PrintShape::no_cursor_escape;
}

std::string ConsoleParts::take_held() { return std::exchange(held_, {}); }

void ConsoleParts::add_text(std::string_view text, std::size_t begin, std::size_t end) {
  cut_by_headwords(text, begin, end, headwords_, shift_, [&](ConsolePartKind kind, std::string_view bytes) { add(kind, bytes); });
}

}  // namespace dictprep
