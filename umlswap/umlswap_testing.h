#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "child_process.h"

// What the two programs print, written down independently of their sources
// (the dialogue texts as hex, byte for byte, with CR LF as they reach the
// console), and a runner for the real binaries.
namespace dictprep::testing {

constexpr int enter = 13;
constexpr int space = 32;

// "82 CD 8E" -> the three bytes.
inline std::string from_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    bytes.push_back(static_cast<char>(std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16)));
    ++i;
  }
  return bytes;
}

inline std::string crlf(std::string_view text) {
  std::string out;
  for (char byte : text) {
    if (byte == '\n') out.push_back('\r');
    out.push_back(byte);
  }
  return out;
}

inline const std::string purpose_line =
    "UMLSWAP3" + from_hex("82 CD 8E A9 93 AE 82 C5") + "Windows" + from_hex("BA B0 C4 DE 82 F0") +
    "Japan-DOS" + from_hex("BA B0 C4 DE 82 C9 95 CF 8A B7 82 B5 82 DC 82 B7") + "\r\n";
inline const std::string question_line =
    from_hex("8F 88 97 9D 82 F0 91 B1 82 AF 82 C4 82 A2 82 A2 82 C5 82 B7 82 A9 81 48") + "\r\n";
inline const std::string key_prompt =
    from_hex("81 40 82 78 82 85 82 93 3D 72 65 74 81 40 82 6D 82 8F 3D 73 70 63 81 40 82 F0 89 9F "
             "82 B5 82 C4 89 BA 82 B3 82 A2") + "\r\n";
inline const std::string stop_message =
    "UMLSWAP3" + from_hex("81 40 82 F0 92 E2 8E 7E 82 B5 82 DC 82 B7") + "\r\n";
inline const std::string dialogue = purpose_line + question_line + key_prompt;

inline const std::string umlswap3_start = "UMLSWAP3  start\x1B[>5h\r\n";
inline const std::string umlswap3_end = "UMLSWAP3  end" + std::string(25, ' ') + "\x1B[>5l\r\n";
// Built by appending: GCC 12 warns falsely on "literal" + std::string&&.
inline std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

inline std::string umlswap3_progress(std::string_view line) { return joined({"\x1BM", crlf(line)}); }

inline const std::string umlswap2_start = "UMLSWAP2  start\r\n";
inline const std::string umlswap2_end = "UMLSWAP2  end\r\n";
inline const std::string answer_choices = from_hex("52 45 54 3D 95 CF 8A B7 20 20 53 50 43 3D 96 B3 95 CF 8A B7");
inline std::string umlswap2_question(std::string_view line, std::string_view so_far) {
  return joined({"+", crlf(line), "\r\n'", crlf(so_far), "'\r\n", answer_choices, "\r\n"});
}
inline std::string umlswap2_answer(std::string_view so_far) { return joined({"/", crlf(so_far), "/\r\n"}); }
inline std::string umlswap2_result(std::string_view line) { return joined({"=", crlf(line), "\r\n"}); }

// The real binary in a fresh directory, as `program in out`, with the keys
// on standard input as a pipe: taken as they come, so a line feed is no Enter.
class BinaryWithKeys : public ::testing::Test {
 protected:
  ProcessResult run(const char* program, const std::string& keys) {
    ProcessOptions options;
    options.directory = dir.path();
    options.input = keys;
    return run_process(program, {"in", "out"}, options);
  }
  TempDir dir;
};

}  // namespace dictprep::testing
