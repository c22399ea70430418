// Names as Windows users type them: the same file under another spelling,
// the devices NUL and CON, and names outside the code pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bytes.h"
#include "console_texts.h"
#include "program_model.h"
#include "side_by_side.h"

namespace dictprep::windows {
namespace {

namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

const Program& glostab() { return programs()[0]; }
const Program& unpair() { return programs()[5]; }
const std::string pairs = "Hund\r\n(m.)dog\r\n";

TEST(WindowsNames, AnOutputThatIsTheInputUnderAnotherSpellingIsRefused) {
  for (const std::string output : {".\\in", "IN", "In", ".\\sub\\..\\in", "./in"}) {
    Outcome outcome = run_on_windows(glostab(), {.args = {"in", output}, .files = {{"in", pairs}}, .folders = {"sub"}});
    EXPECT_EQ(exit_status::failure, outcome.status) << output;
    EXPECT_BYTES(testkit::dos(texts::failure(texts::cant_open_outfile, output, texts::reasons::file_of_the_run("infile", "in"))), outcome.err);
    EXPECT_BYTES("", outcome.out);
    EXPECT_BYTES(pairs, outcome.folder->read("in"));
  }
}

TEST(WindowsNames, TheNullDeviceIsNoFileOfTheRun) {
  for (const std::string device : {"NUL", "nul"}) {
    Outcome outcome = run_on_windows(unpair(), {.args = {"in", device, device}, .files = {{"in", pairs}}});
    EXPECT_EQ(exit_status::success, outcome.status) << device;
    EXPECT_BYTES("", outcome.err);
    // The same run on Linux with /dev/null shows the same.
    Outcome on_linux = run_on_linux(unpair(), {.args = {"in", "/dev/null", "/dev/null"}, .files = {{"in", pairs}}});
    EXPECT_BYTES(on_linux.out, outcome.out);
  }
}

// Typed names open as typed; a console message that is not on a console
// shows a name as code page 932 bytes, "?" for a character outside it.
TEST(WindowsNames, NamesOutsideTheCodePagesOpenAsTypedAndShowAsCodePage932) {
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC.txt";          // 日本.txt
  const std::string mixed = "K\xC3\xA4se-\xED\x95\x9C.txt";             // Käse-한.txt
  Outcome written = run_on_windows(glostab(), {.args = {japanese, mixed}, .files = {{japanese, pairs}}});
  EXPECT_EQ(exit_status::success, written.status) << written.err;
  EXPECT_BYTES("hund\t\tm\tdog\r\n", written.folder->read(mixed));

  struct Case {
    std::string missing;
    std::string shown;
  };
  const Case cases[] = {
      {.missing = japanese, .shown = "\x93\xFA\x96\x7B.txt"},
      {.missing = mixed, .shown = "K?se-?.txt"},
      {.missing = "\xF0\x9F\x98\x80", .shown = "?"},  // one character beyond U+FFFF
  };
  for (const Case& c : cases) {
    Outcome outcome = run_on_windows(glostab(), {.args = {c.missing, "out"}});
    EXPECT_EQ(exit_status::failure, outcome.status);
    EXPECT_BYTES(testkit::dos(texts::failure(texts::cant_open_infile, c.shown, texts::reasons::no_such_file)), outcome.err);
    EXPECT_FALSE(outcome.folder->exists("out"));
  }
}

}  // namespace
}  // namespace dictprep::windows
