#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "text_mode.h"

// What the two programs print, from the one set of console texts, as it
// reaches the console (CR LF), and a runner for the real binaries.
namespace dictprep::testkit {

inline constexpr int enter = enter_key;
inline constexpr int space = space_key;

inline std::string crlf(std::string_view text) { return dos(text); }

inline const std::string purpose_line = dos(texts::umlswap3_purpose_line);
inline const std::string question_line = dos(texts::umlswap3_question_line);
inline const std::string key_prompt = dos(texts::umlswap3_key_prompt);
inline const std::string stop_message = dos(texts::umlswap3_stop_message);
inline const std::string dialogue = purpose_line + question_line + key_prompt;

inline const std::string umlswap3_start = dos(texts::umlswap3.start_banner);
inline const std::string umlswap3_end = dos(texts::umlswap3.end_banner);
inline std::string umlswap3_progress(std::string_view line) { return dos(texts::progress(texts::umlswap3, line)); }

inline const std::string umlswap2_start = dos(texts::umlswap2.start_banner);
inline const std::string umlswap2_end = dos(texts::umlswap2.end_banner);
inline std::string umlswap2_question(std::string_view line, std::string_view so_far) {
  return dos(texts::filled(texts::umlswap2_question, {line, so_far}));
}
inline std::string umlswap2_answer(std::string_view so_far) { return dos(texts::filled(texts::umlswap2_answer, {so_far})); }
inline std::string umlswap2_result(std::string_view line) { return dos(texts::filled(texts::umlswap2_result, {line})); }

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

}  // namespace dictprep::testkit
