#include "console_unicode.h"

#include <cstring>
#include <string_view>

#include "byte_scan.h"
#include "code_page_1252.h"
#include "shift_jis.h"
#include "unicode_encode.h"

namespace dictprep {

namespace {

std::size_t find_non_ascii(const unsigned char* at, const unsigned char* end) {
  return find_first_byte(
      std::string_view(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at)),
      [](char c) { return static_cast<unsigned char>(c) >= 0x80; },
      [](auto chunk) { return byte_mask(chunk); });
}

// Hands the text to `copy_ascii` for each run of ASCII bytes that stand for
// themselves and to `put` for each other character.
template <typename CopyAscii, typename Put>
void decode(const ConsolePart& text, CopyAscii copy_ascii, Put put) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.bytes.data());
  const auto* end = at + text.bytes.size();
  const bool headword = text.kind == ConsolePartKind::code_page_1252;
  while (at < end) {
    std::size_t ascii = find_non_ascii(at, end);
    if (ascii == std::string_view::npos) ascii = static_cast<std::size_t>(end - at);
    copy_ascii(at, ascii);
    at += ascii;
    // A trail byte may be ASCII: it goes with its lead byte.
    while (at < end && *at >= 0x80) {
      if (headword) {
        put(decode_code_page_1252(*at++));
      } else {
        DecodedCharacter c = decode_shift_jis(at, end);
        put(c.code);
        at += c.size;
      }
    }
  }
}

template <typename Unit, typename Encode>
Unit* put_text(Unit* out, const ConsolePart& text, Encode encode) {
  decode(
      text,
      [&](const unsigned char* ascii, std::size_t size) {
        if constexpr (sizeof(Unit) == 1) {
          std::memcpy(out, ascii, size);
          out += size;
        } else {
          for (std::size_t i = 0; i < size; ++i) *out++ = ascii[i];
        }
      },
      [&](char32_t code) { out = encode(out, code); });
  return out;
}

}  // namespace

char* put_utf8_text(char* out, const ConsolePart& text) {
  return put_text(out, text, [](char* at, char32_t code) { return put_utf8(at, code); });
}

char16_t* put_utf16_text(char16_t* out, const ConsolePart& text) {
  return put_text(out, text, [](char16_t* at, char32_t code) { return put_utf16(at, code); });
}

char32_t* put_utf32_text(char32_t* out, const ConsolePart& text) {
  return put_text(out, text, [](char32_t* at, char32_t code) {
    *at = code;
    return at + 1;
  });
}

}  // namespace dictprep
