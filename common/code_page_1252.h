#pragma once

namespace dictprep {

// The characters of code page 1252 at 80 to 9F; U+FFFD for the five bytes it
// leaves undefined. Every other byte is its own code point.
inline constexpr char16_t code_page_1252_high_controls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 98
};

// A headword's byte: code page 1252, the Windows character code.
constexpr char32_t decode_code_page_1252(unsigned char byte) {
  unsigned index = byte - 0x80u;
  return index < 32 ? code_page_1252_high_controls[index] : byte;
}

}  // namespace dictprep
