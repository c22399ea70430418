#include "console_unicode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "byte_copy.h"
#include "byte_scan.h"
#include "code_page_1252.h"
#include "escape_scan.h"
#include "shift_jis.h"
#include "unicode_encode.h"

namespace dictprep {

namespace {

// A character's UTF-8 bytes in the order of memory, for one four-byte store,
// and their count in the fourth byte; 0: no character.
using Utf8Form = std::uint32_t;
constexpr bool little_endian = std::endian::native == std::endian::little;

constexpr unsigned form_size(Utf8Form form) { return little_endian ? form >> 24 : form & 0xFF; }

// Every character of the two codes in UTF-8. A Shift-JIS pair is found
// without a test of its range: row 0 of the lead bytes is that of every
// byte that leads none, and has no character.
struct Utf8Forms {
  Utf8Form shift_jis_single[256];
  Utf8Form shift_jis_pairs[1 + shift_jis_table::lead_rows][256];
};

constexpr Utf8Form utf8_form(char32_t code) {
  char bytes[4] = {};
  unsigned size = static_cast<unsigned>(put_utf8(bytes, code) - bytes);
  bytes[3] = static_cast<char>(size);
  Utf8Form form = 0;
  for (unsigned i = 0; i < 4; ++i) {
    unsigned byte = static_cast<unsigned char>(bytes[i]);
    form |= little_endian ? byte << (8 * i) : byte << (8 * (3 - i));
  }
  return form;
}

// Made while compiling, from the two codes' tables.
constexpr Utf8Forms utf8_forms = [] {
  using namespace shift_jis_table;
  Utf8Forms made{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    made.shift_jis_single[byte] = utf8_form(single_byte[byte]);
  }
  for (std::size_t row = 0; row < lead_rows; ++row) {
    for (std::size_t column = 0; column < trail_count; ++column) {
      char16_t code = double_byte[row][column];
      if (code != 0) made.shift_jis_pairs[1 + row][first_trail + column] = utf8_form(code);
    }
  }
  return made;
}();

// Code page 1252, with each form's size apart as a whole word, so that a
// byte costs its load, the form's load and store, and one add.
struct WindowsForms {
  Utf8Form form[256];
  std::size_t size[256];
};
constexpr WindowsForms windows_forms = [] {
  WindowsForms made{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    made.form[byte] = utf8_form(decode_code_page_1252(static_cast<unsigned char>(byte)));
    made.size[byte] = form_size(made.form[byte]);
  }
  return made;
}();

inline void put_windows(unsigned byte, char*& out) {
  std::memcpy(out, &windows_forms.form[byte], sizeof(Utf8Form));
  out += windows_forms.size[byte];
}

// One character from `at` on, by the code's table: all four bytes of its
// form in one store, of which the fourth is overwritten or lies in the room.
template <bool shift_jis>
inline void put_form(const unsigned char*& at, const unsigned char* end, char*& out) {
  Utf8Form form;
  if constexpr (shift_jis) {
    if (*at < 0x80) {
      *out++ = static_cast<char>(*at++);
      return;
    }
    // A byte 0 stands for the missing trail at the end: it trails nothing.
    unsigned trail = end - at >= 2 ? at[1] : 0;
    form = utf8_forms.shift_jis_pairs[shift_jis_table::row_of_lead[*at]][trail];
    if (form != 0) {
      at += 2;
    } else {
      form = utf8_forms.shift_jis_single[*at++];
    }
  } else {
    put_windows(*at++, out);
    return;
  }
  std::memcpy(out, &form, sizeof form);
  out += form_size(form);
}

// Code page 1252 bytes, ASCII ones included, without a test per byte.
template <unsigned count>
inline void put_windows_run(const unsigned char*& at, char*& out) {
#pragma GCC unroll 16
  for (unsigned i = 0; i < count; ++i) put_windows(at[i], out);
  at += count;
}

inline void put_windows_part(const unsigned char*& at, const unsigned char* part_end, char*& out) {
  while (part_end - at >= 16) put_windows_run<16>(at, out);
  while (part_end - at >= 4) put_windows_run<4>(at, out);
  while (at < part_end) put_windows(*at++, out);
}

// Sixteen bytes at a time: ASCII ones are stored as they are, any other
// sixteen go through the table. The room of three bytes per byte leaves
// room for the sixteen-byte stores.
template <bool shift_jis>
char* put_utf8_forms(char* out, const unsigned char* at, const unsigned char* end) {
  while (end - at >= 16) {
    unsigned high = copy_sixteen(out, reinterpret_cast<const char*>(at)).high;
    if (high == 0) {
      at += 16;
      out += 16;
      continue;
    }
    if constexpr (!shift_jis) {
      put_windows_run<16>(at, out);
      continue;
    }
    unsigned ascii = static_cast<unsigned>(std::countr_zero(high));
    const unsigned char* chunk = at;
    const unsigned char* chunk_end = at + 16;
    at += ascii;
    out += ascii;
    // A pair may reach one byte past the sixteen. ASCII between the pairs
    // goes in one store, up to the next byte above 127.
    while (at < chunk_end) {
      if (*at >= 0x80 || end - at < 16) {
        put_form<shift_jis>(at, end, out);
        continue;
      }
      unsigned later = high >> (at - chunk);
      auto run = later != 0 ? static_cast<std::size_t>(std::countr_zero(later)) : static_cast<std::size_t>(chunk_end - at);
      std::memcpy(out, at, 16);
      at += run;
      out += run;
    }
  }
  if (at == end) return out;
  // The rest, shorter than sixteen bytes, in one store if it is ASCII:
  // behind NUL bytes, which are not high.
  auto rest = static_cast<std::size_t>(end - at) & 15;  // below 16: the mask tells the compiler
  char padded[16] = {};
  copy_bytes(padded, reinterpret_cast<const char*>(at), rest);
  if (copy_sixteen(out, padded).high == 0) return out + rest;
  while (at < end) put_form<shift_jis>(at, end, out);
  return out;
}

// Where the kind of a print's text changes: at each marked stretch's start and end.
class CodeCuts {
 public:
  CodeCuts(std::span<const TextSpan> marks, std::size_t size) : marks_(marks), size_(size) {}

  bool windows() const { return inside_ && marks_.front().kind == TextKind::headword; }
  bool file_name() const { return inside_ && marks_.front().kind == TextKind::file_name; }
  std::size_t cut() const { return cut_; }  // where the kind changes next, or the end

  // For the part from `at` on; each call from the last cut() or past it.
  void settle(std::size_t at) {
    // An empty mark cuts nothing, not even a double-byte character.
    while (!marks_.empty() && (marks_.front().end <= at || marks_.front().begin >= marks_.front().end)) {
      marks_ = marks_.subspan(1);
    }
    inside_ = !marks_.empty() && marks_.front().begin <= at;
    std::size_t next = marks_.empty() ? size_ : inside_ ? marks_.front().end : marks_.front().begin;
    cut_ = std::min(next, size_);
  }

 private:
  std::span<const TextSpan> marks_;
  std::size_t size_;
  std::size_t cut_ = 0;
  bool inside_ = false;
};

// False when an escape among the sixteen bytes at `chunk` is other than ESC
// M: it may be a cursor escape or the start of one.
inline bool only_reverse_indexes(const unsigned char* chunk, const unsigned char* end, unsigned escapes) {
  // The bytes after all sixteen at once, where the text goes on that far.
  if (end - chunk > 16) return (escapes & ~bytes_equal_to(reinterpret_cast<const char*>(chunk) + 1, 'M')) == 0;
  for (; escapes != 0; escapes &= escapes - 1) {
    const unsigned char* escape = chunk + std::countr_zero(escapes);
    if (end - escape < 2 || escape[1] != 'M') return false;
  }
  return true;
}

// False when an escape in text[from, end) is other than ESC M; the bytes
// before `from`, back to `begin`, have been looked at and may be again.
bool only_reverse_indexes(const unsigned char* begin, const unsigned char* from, const unsigned char* end) {
  for (; end - from > 16; from += 16) {
    unsigned escapes = console_bytes(reinterpret_cast<const char*>(from)).escapes;
    if (escapes != 0 && !only_reverse_indexes(from, end, escapes)) return false;
  }
  if (from == end) return true;
  if (end - begin >= 16) {
    unsigned escapes = console_bytes(reinterpret_cast<const char*>(end - 16)).escapes;
    return escapes == 0 || only_reverse_indexes(end - 16, end, escapes);
  }
  // Behind NUL bytes, which are no escape.
  char padded[16] = {};
  copy_bytes(padded, reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin) & 15);
  unsigned escapes = console_bytes(padded).escapes;
  return escapes == 0 || only_reverse_indexes(begin, end, escapes);
}

// The UTF-8 of a print without cursor escapes from `at` on, `out` its place.
[[gnu::noinline]] char* put_utf8_rest(char* out, const unsigned char* begin, const unsigned char* at,
                                      const unsigned char* end, std::span<const TextSpan> headwords) {
  CodeCuts cuts(headwords, static_cast<std::size_t>(end - begin));
  while (at < end) {
    cuts.settle(static_cast<std::size_t>(at - begin));
    const unsigned char* part_end = begin + cuts.cut();
    if (cuts.windows()) {
      put_windows_part(at, part_end, out);
      continue;
    }
    if (cuts.file_name()) {
      // The locale's own bytes, as the user typed them.
      std::memcpy(out, at, static_cast<std::size_t>(part_end - at));
      out += part_end - at;
      at = part_end;
      continue;
    }
    out = put_utf8_forms<true>(out, at, part_end);
    at = part_end;
  }
  return out;
}

template <typename Unit>
Unit* put_units(Unit* out, const ConsolePart& text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.bytes.data());
  const auto* end = at + text.bytes.size();
  while (at < end) {
    char32_t code;
    if (*at < 0x80) {
      code = *at++;
    } else if (text.kind == ConsolePartKind::code_page_1252) {
      code = decode_code_page_1252(*at++);
    } else {
      DecodedCharacter c = decode_shift_jis(at, end);
      code = c.code;
      at += c.size;
    }
    if constexpr (sizeof(Unit) == 2) {
      out = put_utf16(out, code);
    } else {
      *out++ = code;
    }
  }
  return out;
}

}  // namespace

char* put_utf8_text(char* out, const ConsolePart& text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.bytes.data());
  const auto* end = at + text.bytes.size();
  if (text.kind == ConsolePartKind::file_name) {
    std::memcpy(out, at, text.bytes.size());
    return out + text.bytes.size();
  }
  return text.kind == ConsolePartKind::shift_jis ? put_utf8_forms<true>(out, at, end)
                                                 : put_utf8_forms<false>(out, at, end);
}

char* put_utf8_print(char* out, std::string_view text, std::span<const TextSpan> headwords) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = begin + text.size();
  const unsigned char* at = begin;
  // ASCII, ESC M included, is the same in both codes and in UTF-8: up to the
  // first byte above 127 the print is copied as it is.
  while (end - at >= 16) {
    ConsoleBytes bytes = copy_sixteen(out, reinterpret_cast<const char*>(at));
    if ((bytes.high | bytes.escapes) != 0) {
      if (bytes.escapes != 0 && !only_reverse_indexes(at, end, bytes.escapes)) return nullptr;
      if (bytes.high != 0) {
        if (!only_reverse_indexes(begin, at + 16, end)) return nullptr;
        unsigned ascii = static_cast<unsigned>(std::countr_zero(bytes.high));
        return put_utf8_rest(out + ascii, begin, at + ascii, end, headwords);
      }
    }
    at += 16;
    out += 16;
  }
  auto rest = static_cast<std::size_t>(end - at) & 15;  // below 16: the mask tells the compiler
  if (rest == 0) return out;
  const unsigned char* chunk = at;
  ConsoleBytes bytes;
  if (text.size() >= 16) {
    // The last sixteen bytes; those already copied land on themselves.
    unsigned seen = 16 - static_cast<unsigned>(rest);
    chunk = end - 16;
    bytes = copy_sixteen(out - seen, reinterpret_cast<const char*>(chunk));
    bytes.high &= ~0u << seen;
    bytes.escapes &= ~0u << seen;
  } else {
    // Behind NUL bytes, which are neither high nor an escape.
    char padded[16] = {};
    copy_bytes(padded, text.data(), rest);
    bytes = copy_sixteen(out, padded);
  }
  if (bytes.escapes != 0 && !only_reverse_indexes(chunk, end, bytes.escapes)) return nullptr;
  if (bytes.high == 0) return out + rest;
  const unsigned char* high = chunk + std::countr_zero(bytes.high);
  return put_utf8_rest(out + (high - at), begin, high, end, headwords);
}

char16_t* put_utf16_text(char16_t* out, const ConsolePart& text) { return put_units(out, text); }

char32_t* put_utf32_text(char32_t* out, const ConsolePart& text) { return put_units(out, text); }

}  // namespace dictprep
