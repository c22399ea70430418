#pragma once

#include <cstddef>

// The console's Shift-JIS as the Linux terminal has always shown it, made by
// common/posix/shift_jis_table_gen.cc (common/shift_jis_table.cc).
namespace dictprep::shift_jis_table {

inline constexpr unsigned first_trail = 0x40;
inline constexpr unsigned trail_count = 0xFC - first_trail + 1;
inline constexpr std::size_t lead_rows = 60;

// The character of a byte on its own; U+FFFD for a byte that is none, lead
// bytes included.
extern const char16_t single_byte[256];
// 0 for a byte that starts no double-byte character, else 1 + its row.
extern const unsigned char row_of_lead[256];
// The character of a lead byte's row and a trail byte; 0 where there is none.
extern const char16_t double_byte[lead_rows][trail_count];

}  // namespace dictprep::shift_jis_table
