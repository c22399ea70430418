#pragma once

namespace dictprep {

// The characters of code page 1252 at 80 to 9F; U+FFFD for the five bytes it
// leaves undefined. Every other byte is its own code point.
extern const char16_t code_page_1252_high_controls[32];

// A headword's byte: code page 1252, the Windows character code.
inline char32_t decode_code_page_1252(unsigned char byte) {
  unsigned index = byte - 0x80u;
  return index < 32 ? code_page_1252_high_controls[index] : byte;
}

}  // namespace dictprep
