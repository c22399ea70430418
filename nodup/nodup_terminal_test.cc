// NODUP on a pseudo-terminal: what a user's UTF-8 terminal shows, with both
// console streams on it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "terminal_session.h"

namespace dictprep {
namespace {

using testkit::cursor_escapes;
using testkit::dos;
using testkit::TerminalOptions;
using testkit::TerminalSession;
using testkit::texts::failure;
using testkit::texts::filled;
using testkit::texts::nodup;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

const std::string blanks(30, ' ');
const std::vector<std::string> hide_then_show{"hide", "show"};

// Console bytes as NODUP writes them (Shift-JIS, CR LF); `line` as on disk.
std::string progress(std::string_view key) { return dos(texts::progress(nodup, key)); }
std::string duplicate(std::string_view line) { return filled(texts::nodup_duplicate, {line}); }

// The screen cut at each CR LF, for a readable list in a failure message.
std::vector<std::string> screen_lines(std::string_view screen) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < screen.size();) {
    std::size_t end = screen.find("\r\n", at);
    if (end == std::string_view::npos) end = screen.size();
    lines.emplace_back(screen.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class NodupTerminal : public ::testing::Test {
 protected:
  testkit::TempDir dir;
};

TEST_F(NodupTerminal, ShowsDuplicatesAndProgressInTheOrderOfTheCalls) {
  const std::string apple = "Apfel\tapple\r\n";
  const std::string ringo = "Apfel\t\x82\xE8\x82\xF1\x82\xB2\r\n";  // りんご
  const std::string mela = "Apfel\tmela\r\n";
  const std::string pear = "Birne\tpear\r\n";
  const std::string odd_key = "C:\\~\x80\tx\r\n";  // 80 does not decode
  dir.write("in", apple + ringo + mela + pear + odd_key);
  TerminalSession run(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")}, TerminalOptions::exact());
  EXPECT_EQ(exit_status::success, run.wait_for_end());

  // The texts of both streams, spelled out as the terminal shows them.
  const std::vector<std::string> shown_lines{
      "NODUP  start\x1B[?25l",
      "Apfel",
      "\x1BMApfel" + blanks,
      "重複DATA=Apfel\tapple",
      "重複DATA=Apfel\tりんご",
      "\x1BMApfel" + blanks,
      "重複DATA=Apfel\tmela",
      "\x1BMBirne" + blanks,
      "\x1BMC:\\~\xEF\xBF\xBD" + blanks,
      "NODUP  end" + std::string(25, ' ') + "\x1B[?25h",
  };
  EXPECT_EQ(shown_lines, screen_lines(run.screen()));
  // The same run from the console bytes, with every CR LF in its place.
  EXPECT_BYTES(run.as_shown(dos(std::string(nodup.start_banner) + filled(texts::nodup_first_key, {"Apfel"})) +
                            progress("Apfel") + duplicate(apple) + duplicate(ringo) + progress("Apfel") +
                            duplicate(mela) + progress("Birne") + progress("C:\\~\x80") + dos(nodup.end_banner)),
               run.screen());
  EXPECT_EQ(hide_then_show, cursor_escapes(run.screen()));
  // The files keep their bytes: only the terminal is rendered.
  EXPECT_BYTES(apple + pear + odd_key, dir.read("out"));
  EXPECT_BYTES(apple + ringo + mela, dir.read("err"));
}

// NODUP's start banner comes before everything that can fail, so each of
// these ends with the cursor hidden unless it is shown again.
TEST_F(NodupTerminal, AFailureAfterTheStartBannerShowsTheCursorAgain) {
  dir.write("in", "Apfel\r\n");
  dir.write("empty", "");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {.name = "missing infile",
       .args = {dir.file("missing"), dir.file("out"), dir.file("err")},
       .status = exit_status::failure,
       .message = failure(texts::cant_open_infile, dir.file("missing"), texts::reasons::no_such_file)},
      {.name = "empty infile",
       .args = {dir.file("empty"), dir.file("out"), dir.file("err")},
       .status = exit_status::failure,
       .message = failure(texts::cant_read_infile, dir.file("empty"), texts::reasons::holds_no_line)},
      {.name = "errfile a directory",
       .args = {dir.file("in"), dir.file("out"), dir.path()},
       .status = exit_status::failure,
       .message = failure(texts::cant_open_errfile, dir.path(), texts::reasons::is_a_folder)},
      {.name = "argument count",
       .args = {dir.file("in")},
       .status = exit_status::wrong_argument_count,
       .message = "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. 2\n usage: NODUP infile outfile errfile\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession run(NODUP_PATH, c.args, TerminalOptions::exact());
    EXPECT_EQ(c.status, run.wait_for_end());
    EXPECT_BYTES("NODUP  start\x1B[?25l\r\n" + dos(c.message) + "\x1B[?25h", run.screen());
    EXPECT_EQ(hide_then_show, cursor_escapes(run.screen()));
  }
}

// A question is no run: the answer alone, without the start banner and so
// without hiding the cursor.
TEST_F(NodupTerminal, HelpAndVersionAreAnsweredWithoutTheBanner) {
  for (const char* question : {"--help", "--version"}) {
    SCOPED_TRACE(question);
    TerminalSession run(NODUP_PATH, {question}, TerminalOptions::exact());
    EXPECT_EQ(exit_status::success, run.wait_for_end());
    const std::string screen = run.screen();
    EXPECT_TRUE(screen.starts_with(question == std::string("--help") ? "Usage: nodup infile outfile errfile\r\n"
                                                                      : "nodup (dictprep) "))
        << testkit::hexdump(screen.substr(0, 80));
    EXPECT_EQ(std::string::npos, screen.find('\x1B')) << testkit::hexdump(screen.substr(0, 80));
  }
}

}  // namespace
}  // namespace dictprep
