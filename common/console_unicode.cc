#include "console_unicode.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "byte_scan.h"
#include "code_page_1252.h"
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
  Utf8Form windows[256];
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
    made.windows[byte] = utf8_form(decode_code_page_1252(static_cast<unsigned char>(byte)));
  }
  for (std::size_t row = 0; row < lead_rows; ++row) {
    for (std::size_t column = 0; column < trail_count; ++column) {
      char16_t code = double_byte[row][column];
      if (code != 0) made.shift_jis_pairs[1 + row][first_trail + column] = utf8_form(code);
    }
  }
  return made;
}();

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
    form = utf8_forms.windows[*at++];
  }
  std::memcpy(out, &form, sizeof form);
  out += form_size(form);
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
    unsigned ascii = static_cast<unsigned>(std::countr_zero(high));
    const unsigned char* chunk_end = at + 16;
    at += ascii;
    out += ascii;
    // A pair may reach one byte past the sixteen.
#pragma GCC unroll 4
    while (at < chunk_end) put_form<shift_jis>(at, end, out);
  }
  while (at < end) put_form<shift_jis>(at, end, out);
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
  return text.kind == ConsolePartKind::shift_jis ? put_utf8_forms<true>(out, at, end)
                                                 : put_utf8_forms<false>(out, at, end);
}

char16_t* put_utf16_text(char16_t* out, const ConsolePart& text) { return put_units(out, text); }

char32_t* put_utf32_text(char32_t* out, const ConsolePart& text) { return put_units(out, text); }

}  // namespace dictprep
