// Both programs on a real (pseudo-)terminal, answered as a person would:
// the keys must not echo, Enter must arrive as 13, and the terminal must be
// left as it was found, however the run ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "bytes.h"
#include "console_render.h"
#include "process.h"
#include "terminal_session.h"
#include "umlswap_testing.h"

namespace dictprep {
namespace {

using namespace testing;  // NOLINT: the expected texts

// The console text as a UTF-8 terminal shows it; the terminal turns each LF
// of the program's CR LF into CR LF once more.
std::string on_screen(const std::string& console) {
  ConsoleRenderer utf8("UTF-8");
  return crlf(utf8.render(console));
}

class OnATerminal : public ::testing::Test {
 protected:
  void start(const char* program, const std::vector<int>& ignored = {}) {
    session = std::make_unique<TerminalSession>(program, std::vector<std::string>{"in", "out"}, dir.path(), ignored);
    found = session->attributes_before();
  }
  // A person reads the question, then presses a key.
  void answer(const std::string& shown, const std::string& keys) {
    ASSERT_TRUE(session->wait_for(on_screen(shown))) << hexdump(session->screen());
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
  EXPECT_EQ(0, session->wait_for_end());
  // The whole screen: no key shows anywhere.
  EXPECT_BYTES(on_screen(dialogue + key_prompt + umlswap3_start + umlswap3_progress("Mu^ller\n") + umlswap3_end),
               session->screen());
  EXPECT_BYTES("Mu^ller\r\n", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, Umlswap3StopsOnSpace) {
  dir.write("in", "M\xFCller\r\n");
  start(UMLSWAP3_PATH);
  answer(dialogue, " ");
  EXPECT_EQ(1, session->wait_for_end());
  EXPECT_BYTES(on_screen(dialogue + stop_message), session->screen());
  EXPECT_BYTES("", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, Umlswap2TakesEachKeyAsOneAnswer) {
  dir.write("in", "Gr\xF6\xDF" "e\r\n");
  const std::string line = "Gr\xF6\xDF" "e\n";
  start(UMLSWAP2_PATH);
  answer(umlswap2_start + umlswap2_question(line, "Gr"), "\r");
  answer(umlswap2_answer("Gro^") + umlswap2_question(line, "Gro^"), " ");
  EXPECT_EQ(0, session->wait_for_end());
  EXPECT_BYTES(on_screen(umlswap2_start + umlswap2_question(line, "Gr") + umlswap2_answer("Gro^") +
                         umlswap2_question(line, "Gro^") + umlswap2_answer("Gro^\xDF") +
                         umlswap2_result("Gro^\xDF" "e\n") + umlswap2_end),
               session->screen());
  EXPECT_BYTES("Gro^\xDF" "e\r\n", dir.read("out"));
  expect_found_attributes();
}

TEST_F(OnATerminal, KeysTypedTogetherAnswerOneQuestionEach) {
  dir.write("in", "\xC4\xD6\xDC\r\n");
  start(UMLSWAP2_PATH);
  answer(umlswap2_start + umlswap2_question("\xC4\xD6\xDC\n", ""), "\r x");
  EXPECT_EQ(0, session->wait_for_end());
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
      {UMLSWAP3_PATH, "\x03", SIGINT},  {UMLSWAP2_PATH, "\x03", SIGINT}, {UMLSWAP3_PATH, "\x1C", SIGQUIT},
      {UMLSWAP3_PATH, "", SIGTERM},     {UMLSWAP2_PATH, "", SIGHUP},     {UMLSWAP2_PATH, "", SIGPIPE},
      {UMLSWAP3_PATH, "", SIGABRT},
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
    EXPECT_EQ(128 + c.signal, session->wait_for_end());
    expect_found_attributes();
    session.reset();
  }
}

TEST_F(OnATerminal, SignalsTheCallerIgnoresStayIgnored) {
  dir.write("in", "\xC4\r\n");
  start(UMLSWAP3_PATH, {SIGHUP, SIGINT});
  answer(dialogue, "");
  session->signal_job(SIGHUP);
  session->type("\x03\r");
  EXPECT_EQ(0, session->wait_for_end());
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
  EXPECT_EQ(0, session->wait_for_end());
  EXPECT_BYTES("A^\r\n", dir.read("out"));
  expect_found_attributes();
}

}  // namespace
}  // namespace dictprep
