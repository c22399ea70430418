// Both programs on a real (pseudo-)terminal, answered as a person would:
// the keys must not echo, Enter must arrive as 13, and the terminal must be
// left as it was found, however the run ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "terminal_session.h"

namespace dictprep {
namespace {

using namespace testkit;  // NOLINT: the terminal session and its helpers
using texts::umlswap2;
using texts::umlswap3;

// UMLSWAP3's three lines before its first key.
const std::string dialogue = dos(std::string(texts::umlswap3_purpose_line) +
                                 std::string(texts::umlswap3_question_line) + std::string(texts::umlswap3_key_prompt));
const std::string key_prompt = dos(texts::umlswap3_key_prompt);
const std::string stop_message = dos(texts::umlswap3_stop_message);

// UMLSWAP2's lines as they reach a terminal: the line and the output so far
// are headwords, which a terminal shows as code page 1252.
ConsoleText filled_with_headwords(std::string_view format, std::initializer_list<std::string_view> headwords) {
  ConsoleText shown;
  const std::string_view* headword = headwords.begin();
  for (std::size_t at = format.find("%s"); at != std::string_view::npos; at = format.find("%s")) {
    shown.text(dos(format.substr(0, at))).headword(dos(*headword++));
    format.remove_prefix(at + 2);
  }
  return shown.text(dos(format));
}
ConsoleText question_shown(std::string_view line, std::string_view so_far) {
  return filled_with_headwords(texts::umlswap2_question, {line, so_far});
}
ConsoleText answer_shown(std::string_view so_far) { return filled_with_headwords(texts::umlswap2_answer, {so_far}); }
ConsoleText result_shown(std::string_view line) { return filled_with_headwords(texts::umlswap2_result, {line}); }
const std::string umlswap2_start = dos(umlswap2.start_banner);
const std::string umlswap2_end = dos(umlswap2.end_banner);

class OnATerminal : public ::testing::Test {
 protected:
  void start(const char* program, TerminalOptions options = {}) {
    options.directory = dir.path();
    session = std::make_unique<TerminalSession>(program, std::vector<std::string>{"in", "out"}, options);
    found = session->attributes_before();
  }
  // A person reads the question, then presses a key.
  void answer(const std::string& shown, const std::string& keys) { answer(ConsoleText().text(shown), keys); }
  void answer(const ConsoleText& shown, const std::string& keys) {
    ASSERT_TRUE(session->wait_for(session->as_shown(shown))) << hexdump(session->screen());
    ASSERT_TRUE(session->wait_for_raw_keyboard());
    termios raw = session->attributes();
    EXPECT_EQ(0u, raw.c_lflag & (ECHO | ICANON)) << "no echo, no line editing";
    EXPECT_EQ(0u, raw.c_iflag & ICRNL) << "Enter stays 13";
    EXPECT_NE(0u, raw.c_lflag & ISIG) << "the break keys still raise signals";
    session->type(keys);
  }
  void expect_found_attributes() {
    termios now = session->attributes();
    EXPECT_TRUE(same_attributes(found, now))
        << "the terminal is left as it was found: found " << describe(found) << ", now " << describe(now);
  }

  TempDir dir;
  std::unique_ptr<TerminalSession> session;
  termios found{};
};

TEST_F(OnATerminal, Umlswap3TakesEnterWithoutEcho) {
  dir.write("in", "M\xFCller\r\n");
  start(UMLSWAP3_PATH);
  answer(dialogue, "y");
  answer(key_prompt, "\r");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  // The whole screen: no key shows anywhere.
  EXPECT_BYTES(session->as_shown(dialogue + key_prompt + dos(texts::run_console(umlswap3, {"Mu^ller\n"}))),
               session->screen());
  EXPECT_BYTES("Mu^ller\r\n", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, Umlswap3StopsOnSpace) {
  dir.write("in", "M\xFCller\r\n");
  start(UMLSWAP3_PATH);
  answer(dialogue, " ");
  EXPECT_EQ(exit_status::failure, session->wait_for_end());
  EXPECT_BYTES(session->as_shown(dialogue + stop_message), session->screen());
  EXPECT_BYTES("", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, Umlswap2TakesEachKeyAsOneAnswer) {
  dir.write("in", "Gr\xF6\xDF" "e\r\n");
  const std::string line = "Gr\xF6\xDF" "e\n";
  const std::string start_banner = dos(umlswap2.start_banner);
  start(UMLSWAP2_PATH);
  answer(ConsoleText().text(umlswap2_start).then(question_shown(line, "Gr")), "\r");
  answer(answer_shown("Gro^").then(question_shown(line, "Gro^")), " ");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  EXPECT_BYTES(session->as_shown(ConsoleText()
                                     .text(umlswap2_start)
                                     .then(question_shown(line, "Gr"))
                                     .then(answer_shown("Gro^"))
                                     .then(question_shown(line, "Gro^"))
                                     .then(answer_shown("Gro^\xDF"))
                                     .then(result_shown("Gro^\xDF" "e\n"))
                                     .text(umlswap2_end)),
               session->screen());
  EXPECT_BYTES("Gro^\xDF" "e\r\n", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, KeysTypedTogetherAnswerOneQuestionEach) {
  dir.write("in", "\xC4\xD6\xDC\r\n");
  start(UMLSWAP2_PATH);
  answer(ConsoleText().text(umlswap2_start).then(question_shown("\xC4\xD6\xDC\n", "")), "\r x");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  EXPECT_BYTES("A^\xD6\xDC\r\n", dir.read("out"));
  EXPECT_EQ(std::string::npos, session->screen().find('x')) << "no echo";
  expect_found_attributes();
}

// The break keys and the ending signals end the run at once through the same
// signal, with the terminal put back first.
TEST_F(OnATerminal, EndingSignalsRestoreTheTerminal) {
  struct Case {
    const char* program;
    const char* keys;  // typed at the first question; empty: `signal` is sent
    int signal;
  };
  const Case cases[] = {
      {.program = UMLSWAP3_PATH, .keys = "\x03", .signal = SIGINT},
      {.program = UMLSWAP2_PATH, .keys = "\x03", .signal = SIGINT},
      {.program = UMLSWAP3_PATH, .keys = "\x1C", .signal = SIGQUIT},
      {.program = UMLSWAP3_PATH, .keys = "", .signal = SIGTERM},
      {.program = UMLSWAP2_PATH, .keys = "", .signal = SIGHUP},
      {.program = UMLSWAP2_PATH, .keys = "", .signal = SIGPIPE},
      {.program = UMLSWAP3_PATH, .keys = "", .signal = SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.signal));
    dir.write("in", "\xC4\r\n");
    start(c.program);
    ASSERT_TRUE(session->wait_for_raw_keyboard());
    if (*c.keys != '\0') {
      session->type(c.keys);
    } else {
      session->signal_job(c.signal);
    }
    EXPECT_EQ(killed_by(c.signal), session->wait_for_end());
    expect_found_attributes();
    session.reset();
  }
}

TEST_F(OnATerminal, SignalsTheCallerIgnoresStayIgnored) {
  dir.write("in", "\xC4\r\n");
  TerminalOptions nohup;
  nohup.ignored = {SIGHUP, SIGINT};
  start(UMLSWAP3_PATH, nohup);
  answer(dialogue, "");
  session->signal_job(SIGHUP);
  session->type("\x03\r");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  EXPECT_BYTES("A^\r\n", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, SuspendRestoresAndResumeTakesUpRawModeAgain) {
  dir.write("in", "\xC4\r\n");
  start(UMLSWAP3_PATH);
  answer(dialogue, "\x1A");  // Ctrl-Z
  ASSERT_TRUE(session->wait_until([&] { return session->job_is_stopped(); }));
  expect_found_attributes();
  session->signal_job(SIGCONT);
  ASSERT_TRUE(session->wait_for_raw_keyboard());
  session->type("\r");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  EXPECT_BYTES("A^\r\n", dir.read("out"));
  expect_found_attributes();
}

// Whole runs, byte for byte as the terminal shows them, the Japanese texts
// spelled out in UTF-8 so that a fault of the renderer cannot hide in the
// expected bytes.
TEST_F(OnATerminal, Umlswap3ShowsItsDialogueInUtf8) {
  dir.write("in", "M\xFCller\t\x97\xFB\x8F\x4B\r\n");  // 練習
  start(UMLSWAP3_PATH, TerminalOptions::exact());
  answer(dialogue, "\r");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  EXPECT_BYTES("UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\r\n"
               "処理を続けていいですか？\r\n"
               "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\r\n"
               "UMLSWAP3  start\x1B[?25l\r\n"
               "\x1BMMu^ller\t—û�K\r\n"  // the line is code page 1252 on a terminal, its gloss too
               "UMLSWAP3  end                         \x1B[?25h\r\n",
               session->screen());
  EXPECT_EQ((std::vector<std::string>{"hide", "show"}), cursor_escapes(session->screen()));
  EXPECT_BYTES("Mu^ller\t\x97\xFB\x8F\x4B\r\n", dir.read("out"));
}

TEST_F(OnATerminal, Umlswap2ShowsItsQuestionInUtf8AndNeverHidesTheCursor) {
  dir.write("in", "Stra\xDF" "e\r\n");
  start(UMLSWAP2_PATH, TerminalOptions::exact());
  answer(ConsoleText().text(umlswap2_start).then(question_shown("Stra\xDF" "e\n", "Stra")), "\r");
  EXPECT_EQ(exit_status::success, session->wait_for_end());
  // DF, the half-width katakana ﾟ in the console's code, is the headword's ß;
  // the whole line is shown with its own line feed.
  EXPECT_BYTES("UMLSWAP2  start\r\n"
               "+Straße\r\n\r\n"
               "'Stra'\r\n"
               "RET=変換  SPC=無変換\r\n"
               "/Stras|s/\r\n"
               "=Stras|se\r\n\r\n"
               "UMLSWAP2  end\r\n",
               session->screen());
  EXPECT_EQ(std::string::npos, session->screen().find('\x1B')) << "no escape sequence at all";
  EXPECT_BYTES("Stras|se\r\n", dir.read("out"));
}

}  // namespace
}  // namespace dictprep
