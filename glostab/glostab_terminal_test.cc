// GLOSTAB on a pseudo-terminal: what a user's UTF-8 terminal shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "terminal_session.h"
#include "text_writer.h"

namespace dictprep {
namespace {

using testkit::cursor_escapes;
using testkit::dos;
using testkit::TerminalOptions;
using testkit::TerminalSession;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// Runs the real GLOSTAB on a pseudo-terminal and compares what it shows, its exit status and,
// after a full run, its record file with expected texts. The strings and progress() build the
// expected screen: a start part that hides the cursor, one rewritten line per headword, and an end
// part that shows the cursor again. The tests cover a full run, a wrong argument count, a full
// disk, and a break key or signal in the middle of a run.
const std::string blanks(20, ' ');
// Two line ends follow the hide escape, so the first ESC M, which moves the cursor up a line,
// lands on the empty line and leaves the banner standing.
const std::string start = "GLOSTAB  start\x1B[?25l\r\n\r\n";
const std::string end = "\x1BMGLOSTAB  end" + blanks + "\x1B[?25h\r\n";
const std::vector<std::string> hide_then_show{"hide", "show"};

// Moves up, overwrites the previous headword and moves down again. The blanks wipe the tail of a
// longer one: after the ten characters of "kanji Š¿Žš", the five of "C:\~€" would leave five
// behind.
std::string progress(const std::string& headword) { return "\x1BM" + headword + blanks + "\r\n"; }
const std::string full_disk = dos(texts::failure(texts::cant_write_outfile, "/dev/full", texts::reasons::disk_full));

class GlostabTerminal : public ::testing::Test {
 protected:
  testkit::TempDir dir;
};

TEST_F(GlostabTerminal, ShowsTheRunInUtf8WithAnsiCursorEscapes) {
  // The literal is split after DC because the b of "bung" would be read as one more hex digit.
  const std::string pairs = "\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\nKanji \x8A\xBF\x8E\x9A\r\n(n.)x\r\n"
                            "C:\\~\x80\r\ny\r\n";
  // The converted headword is code page 1252 on a terminal: 8A BF 8E 9A and 80
  // are no kanji and no undecodable byte there.
  const std::string shown = start + progress("u^bung") + progress("kanji Š¿Žš") + progress("C:\\~€") + end;
  dir.write("pairs", pairs);
  // The C and POSIX locales count as UTF-8, and so does one that is not installed.
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C", "LC_ALL=POSIX", "LC_ALL=xx_XX.NOSUCHSET"}) {
    TerminalOptions options = TerminalOptions::exact();
    options.env = {locale};
    TerminalSession run(GLOSTAB_PATH, {dir.file("pairs"), dir.file("records")}, options);
    int status = run.wait_for_end();
    EXPECT_NE(TerminalSession::did_not_end, status) << locale;
    EXPECT_EQ(exit_status::success, status) << locale;
    EXPECT_BYTES(shown, run.screen());
    EXPECT_EQ(hide_then_show, cursor_escapes(run.screen())) << locale;
    // The second field stays empty, hence two tabs before the gender code; the last gloss has no
    // marker, so three tabs stand in a row there.
    EXPECT_BYTES("u^bung\t\tf\t\x97\xFB\x8F\x4B\r\nkanji \x8A\xBF\x8E\x9A\t\tn\tx\r\nC:\\~\x80\t\t\ty\r\n",
                 dir.read("records"));
  }
}

TEST_F(GlostabTerminal, TheArgumentCountMessageIsShownInKatakana) {
  TerminalSession run(GLOSTAB_PATH, {"pairs"}, TerminalOptions::exact());
  // No cursor escape is expected here, as the run ends before the start banner.
  EXPECT_EQ(exit_status::wrong_argument_count, run.wait_for_end());
  EXPECT_BYTES("ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. 2\r\n usage: GLOSTAB infile-name outfile-name \r\n", run.screen());
}

// More output than the writer holds, so that a full disk ends the run
// between the start banner and the end banner.
std::string large_pairs() {
  constexpr std::size_t gloss_length = 100;
  const std::string pair = "Wort\r\n" + std::string(gloss_length, 'g') + "\r\n";
  std::string pairs;
  // Each record comes to 109 bytes (wort, three tabs, 100 g, CR LF), so the count of 2 *
  // block_size / 100 gives somewhat more than two blocks.
  for (std::size_t i = 0; i < 2 * TextWriter::block_size / gloss_length; ++i) pairs += pair;
  return pairs;
}

TEST_F(GlostabTerminal, AFailureAfterTheStartBannerShowsTheCursorAgain) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  dir.write("pairs", large_pairs());
  TerminalSession run(GLOSTAB_PATH, {dir.file("pairs"), "/dev/full"}, TerminalOptions::exact());
  EXPECT_EQ(exit_status::failure, run.wait_for_end());
  const std::string& shown = run.screen();
  EXPECT_TRUE(shown.starts_with(start + progress("wort"))) << testkit::hexdump(shown.substr(0, 80));
  // Only the two ends of the screen are compared, since the number of progress lines in between
  // depends on when the writer first writes to the device.
  EXPECT_TRUE(shown.ends_with(progress("wort") + full_disk + "\x1B[?25h"))
      << testkit::hexdump(shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 80)));
  EXPECT_EQ(hide_then_show, cursor_escapes(shown));
}

TEST_F(GlostabTerminal, OnlyTheStreamOnTheTerminalIsRendered) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  dir.write("pairs", large_pairs());
  TerminalOptions options = TerminalOptions::exact();
  // Standard output goes to a file, which leaves only the error message for the terminal.
  options.out_file = dir.file("out");
  TerminalSession run(GLOSTAB_PATH, {dir.file("pairs"), "/dev/full"}, options);
  EXPECT_EQ(exit_status::failure, run.wait_for_end());
  // The cursor was hidden in the file, not on the terminal: nothing to undo there.
  EXPECT_BYTES(full_disk, run.screen());
  std::string out = dir.read("out");
  EXPECT_TRUE(out.starts_with(dos(std::string(texts::glostab.start_banner) + texts::progress(texts::glostab, "wort"))))
      << testkit::hexdump(out.substr(0, 80));
}

TEST_F(GlostabTerminal, ABreakKeyOrATerminatingSignalShowsTheCursorAgain) {
  struct Case {
    const char* name;
    std::string keys;
    int signal;
  };
  // A signal of 0 means none is sent: the terminal itself turns the typed 03 into SIGINT, the
  // signal expected below.
  const Case cases[] = {
      {.name = "Ctrl-C", .keys = "\x03", .signal = 0},
      {.name = "SIGTERM", .keys = "", .signal = SIGTERM},
      {.name = "SIGHUP", .keys = "", .signal = SIGHUP},
  };
  const std::string fifo = dir.file("pairs");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  for (const Case& c : cases) {
    // Held open for writing, so the run waits for more input after these lines.
    int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string pairs = "Eins\r\n1\r\nZwei\r\n2\r\n";
    ASSERT_EQ(static_cast<ssize_t>(pairs.size()), write(writer, pairs.data(), pairs.size()));
    TerminalSession run(GLOSTAB_PATH, {fifo, dir.file("records")}, TerminalOptions::exact());
    // Waiting for the second headword fixes what is on the screen before the break; an earlier
    // signal could cut the expected text short.
    EXPECT_TRUE(run.wait_for(progress("zwei"))) << c.name;
    if (!c.keys.empty()) run.type(c.keys);
    if (c.signal != 0) run.signal_job(c.signal);
    int status = run.wait_for_end();
    // Closed only after the run has ended: an earlier close would give it an end of file, and it
    // could finish normally.
    close(writer);
    int expected_signal = c.signal != 0 ? c.signal : SIGINT;
    EXPECT_NE(TerminalSession::did_not_end, status) << c.name;
    EXPECT_EQ(testkit::killed_by(expected_signal), status) << c.name;
    EXPECT_BYTES(start + progress("eins") + progress("zwei") + "\x1B[?25h", run.screen());
    EXPECT_EQ(hide_then_show, cursor_escapes(run.screen())) << c.name;
  }
}

}  // namespace
}  // namespace dictprep
