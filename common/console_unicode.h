#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console_parts.h"

namespace dictprep {

// The room a text part of `size` bytes needs: every byte makes at most one
// character, and every character of the two codes lies in the Basic
// Multilingual Plane; UTF-8 takes sixteen bytes more, for its stores of four
// and of sixteen.
constexpr std::size_t utf8_room(std::size_t size) { return 3 * size + 16; }
constexpr std::size_t utf16_room(std::size_t size) { return size; }
constexpr std::size_t utf32_room(std::size_t size) { return size; }

// The characters of a text part (ConsolePart::is_text), decoded by its code,
// one U+FFFD for each byte that does not decode, written at `out`, which has
// the room above; each returns the end. ASCII runs are copied as they are.
// A file name is in the bytes of the user's locale: put_utf8_text copies it
// as it is; the wider units read it as Shift-JIS, the code of a console
// that shows every word of the command line in code page 932.
char* put_utf8_text(char* out, const ConsolePart& text);
char16_t* put_utf16_text(char16_t* out, const ConsolePart& text);
char32_t* put_utf32_text(char32_t* out, const ConsolePart& text);

// A whole print in UTF-8 in one pass, as put_utf8_text gives its text cut at
// `headwords` (as ConsoleParts::split cuts them), for a print that holds no
// escape but ESC M; written at `out`, which has utf8_room. Returns the
// end, or null for any other print, which needs the cutting into parts.
char* put_utf8_print(char* out, std::string_view text, std::span<const TextSpan> headwords);

}  // namespace dictprep
