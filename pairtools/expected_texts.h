#pragma once

// The console texts of PAIRUP and UNPAIR as the tests expect them, in memory
// form (LF); `dos` gives what reaches a file or a redirected console.

#include <string>
#include <string_view>
#include <vector>

namespace dictprep::expected {

inline const std::string blanks_20(20, ' ');

inline const std::string pairup_start = "PAIRUP  start\x1B[>5h\n\n";
inline const std::string pairup_end = "\x1BMPAIRUP  end" + blanks_20 + "\x1B[>5l\n";
inline const std::string unpair_start = "UNPAIR  start\x1B[>5h\n\n";
inline const std::string unpair_end = "\x1BMUNPAIR  end" + blanks_20 + "\x1B[>5l\n";

inline std::string progress(std::string_view line) { return "\x1BM" + std::string(line) + blanks_20 + "\n"; }

inline std::string progress_lines(const std::vector<std::string>& shown) {
  std::string out;
  for (const std::string& line : shown) out += progress(line);
  return out;
}

// "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. <count>\n"
inline std::string arg_count(int count) {
  return "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. " + std::to_string(count) + "\n";
}

}  // namespace dictprep::expected
