/*
 * Runs pairup_main against files held in memory and compares the outfile, both console streams and
 * the exit status with what each case expects. Small cases state their results by hand, while the
 * large ones take them from a separate model of the program. The failure cases make a read or a
 * write fail after a set number of bytes and check what was shown and written up to then.
 */
#include "pairup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "memory_platform.h"
#include "program_model.h"
#include "read_sizes.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using testkit::dos;
using testkit::expect_run;
using testkit::expect_writes;
using testkit::MemoryPlatform;
using testkit::RunCase;
using testkit::texts::failure;
using testkit::texts::pairup;
using testkit::texts::progress;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// The input files as on disk; outfile as on disk; the infile1 lines shown.
struct TurnCase {
  const char* name;
  std::string infile1;
  std::string infile2;
  std::string outfile;
  // In memory form, with a bare LF and no CR; the test converts the whole console text with dos().
  std::vector<std::string> shown;
};

// Inputs go through dos() where each line ends in CR LF, and are spelled out where a stray CR or
// LF is the point. Literals are split after \x1A and \0 because the digits that follow would
// otherwise be read as part of the escape. The s suffix keeps the text after a NUL, where a plain
// literal would end.
std::vector<TurnCase> turn_cases() {
  const std::string long_line(1000, 'L');
  const std::string other_long_line(497, 'g');
  // A line without a line feed is written as it stands, so "a2" and "b2" share a line as "a2b2".
  // In the case of the other CRs, only the CR right before the LF is folded: "a\r1\r\r\n" is shown
  // as "a\r1\r\n" in memory form and gets its second CR back in outfile. The lone CR at the end of
  // infile2 is never taken, as infile1 has just one line.
  return {
      {.name = "equal lengths",
       .infile1 = dos("a1\na2\n"),
       .infile2 = dos("b1\nb2\n"),
       .outfile = dos("a1\nb1\na2\nb2\n"),
       .shown = {"a1\n", "a2\n"}},
      {.name = "three lines each",
       .infile1 = dos("a1\na2\na3\n"),
       .infile2 = dos("b1\nb2\nb3\n"),
       .outfile = dos("a1\nb1\na2\nb2\na3\nb3\n"),
       .shown = {"a1\n", "a2\n", "a3\n"}},
      {.name = "infile2 shorter: the rest of infile1 follows unpaired",
       .infile1 = dos("a1\na2\na3\n"),
       .infile2 = dos("b1\n"),
       .outfile = dos("a1\nb1\na2\na3\n"),
       .shown = {"a1\n", "a2\n", "a3\n"}},
      {.name = "infile2 longer: its rest is left",
       .infile1 = dos("a1\n"),
       .infile2 = dos("b1\nb2\nb3\n"),
       .outfile = dos("a1\nb1\n"),
       .shown = {"a1\n"}},
      {.name = "empty infile1", .infile1 = "", .infile2 = dos("b1\n"), .outfile = "", .shown = {}},
      {.name = "empty infile2",
       .infile1 = dos("a1\na2\n"),
       .infile2 = "",
       .outfile = dos("a1\na2\n"),
       .shown = {"a1\n", "a2\n"}},
      {.name = "both empty", .infile1 = "", .infile2 = "", .outfile = "", .shown = {}},
      {.name = "infile1 ends without line feed",
       .infile1 = dos("a1\na2"),
       .infile2 = dos("b1\nb2\n"),
       .outfile = dos("a1\nb1\na2b2\n"),
       .shown = {"a1\n", "a2"}},
      {.name = "infile2 ends without line feed",
       .infile1 = dos("a1\na2\n"),
       .infile2 = dos("b1\nb2"),
       .outfile = dos("a1\nb1\na2\nb2"),
       .shown = {"a1\n", "a2\n"}},
      {.name = "empty lines are lines",
       .infile1 = dos("\n\n"),
       .infile2 = dos("\n"),
       .outfile = dos("\n\n\n"),
       .shown = {"\n", "\n"}},
      {.name = "a lone LF reads as CR LF",
       .infile1 = "a1\na2\r\n",
       .infile2 = "b1\r\nb2\n",
       .outfile = dos("a1\nb1\na2\nb2\n"),
       .shown = {"a1\n", "a2\n"}},
      {.name = "any other CR is data",
       .infile1 = "a\r1\r\r\n",
       .infile2 = "b\r\n\r",
       .outfile = "a\r1\r\r\nb\r\n",
       .shown = {"a\r1\r\n"}},
      {.name = "byte 26 ends infile1",
       .infile1 = "a1\r\na2\x1A" "a3\r\n",
       .infile2 = dos("b1\nb2\nb3\n"),
       .outfile = dos("a1\nb1\na2b2\n"),
       .shown = {"a1\n", "a2"}},
      {.name = "byte 26 ends infile2",
       .infile1 = dos("a1\na2\na3\n"),
       .infile2 = "b1\r\n\x1A" "b2\r\n",
       .outfile = dos("a1\nb1\na2\na3\n"),
       .shown = {"a1\n", "a2\n", "a3\n"}},
      {.name = "NUL bytes are data",
       .infile1 = dos("a\0" "1\na2\n"s),
       .infile2 = dos("\0b1\n\0\n"s),
       .outfile = dos("a\0" "1\n\0b1\na2\n\0\n"s),
       .shown = {"a\0" "1\n"s, "a2\n"}},
      {.name = "long lines stay whole and paired",
       .infile1 = dos(long_line + "\na2\n"),
       .infile2 = dos(other_long_line + "\n" + long_line + "\n"),
       .outfile = dos(long_line + "\n" + other_long_line + "\na2\n" + long_line + "\n"),
       .shown = {long_line + "\n", "a2\n"}},
  };
}

TEST(PairupRun, TakesTheLinesInTurnInfile1Leading) {
  // Each case is repeated with different read sizes, so the result must not depend on where a read
  // ends, be it between CR and LF.
  testkit::for_each_case_at_each_read_size(turn_cases(), [](MemoryPlatform& platform, const TurnCase& c) {
    platform.files["a"] = c.infile1;
    platform.files["b"] = c.infile2;
    EXPECT_EQ(exit_status::success, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
    EXPECT_BYTES(c.outfile, platform.files["out"]);
    EXPECT_BYTES(dos(texts::run_console(pairup, c.shown)), platform.out);
    EXPECT_BYTES("", platform.err);
    // Comparing the whole map also shows that the inputs are unchanged and that no further file
    // was made.
    EXPECT_EQ((std::map<std::string, std::string>{{"a", c.infile1}, {"b", c.infile2}, {"out", c.outfile}}),
              platform.files);
  });
}

TEST(PairupRun, TheSameFileMayBeBothInputs) {
  MemoryPlatform platform;
  // The last line has no line feed, so its two copies join as "yy".
  platform.files["words"] = "x\r\ny";
  EXPECT_EQ(exit_status::success, platform.run(pairup_main, {"pairup", "words", "words", "out"}));
  EXPECT_BYTES("x\r\nx\r\nyy", platform.files["out"]);
  EXPECT_BYTES("x\r\ny", platform.files["words"]);
}

TEST(PairupRun, EachProgressLineIsOneWriteOnADevice) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  // However long the line, it must reach the device in one piece together with its cursor movement
  // and blanks.
  const std::string long_line(5000, 'L');
  platform.files["a"] = "a1\r\n" + long_line + "\r\na3";
  platform.files["b"] = "b1\r\n";
  EXPECT_EQ(exit_status::success, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
  const std::vector<std::string> expected{
      "PAIRUP  start\x1B[>5h\r\n\r\n",
      "\x1B" "Ma1\r\n                    \r\n",
      "\x1BM" + long_line + "\r\n                    \r\n",
      "\x1B" "Ma3                    \r\n",
      "\x1BMPAIRUP  end                    \x1B[>5l\r\n",
  };
  // The start banner, three progress lines and the end banner make five writes. The last headword
  // has no line feed, so its blanks follow on the same line instead of the one below.
  expect_writes(expected, platform.out_writes);
}

// Lines of many lengths, numbered, as on disk.
std::string numbered_lines(char letter, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += letter + std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 300), letter);
    // Every third line ends in a bare LF, which must come out as CR LF like the others.
    text += i % 3 == 0 ? "\n" : "\r\n";
  }
  return text;
}

struct ManyPairsCase {
  const char* name;
  int headwords;
  int glosses;
  std::size_t max_read;
};

// More pairs than fill the reader's block and the writer's buffer, at reads
// that end inside lines: every pair the lent loop hands to the frame, with
// its headword shown or not, its gloss taken or not, comes out once and whole.
TEST(PairupRun, PairsHandedToTheFrameInEveryStepStayWhole) {
  // Reads of 1000 and 777 bytes keep ending at new places within the lines. With 11999 glosses,
  // only the very last headword stays unpaired.
  const ManyPairsCase cases[] = {
      {.name = "as many glosses", .headwords = 12000, .glosses = 12000, .max_read = 1000},
      {.name = "infile2 ends early", .headwords = 12000, .glosses = 3000, .max_read = 1000},
      {.name = "infile1 ends early", .headwords = 3000, .glosses = 12000, .max_read = 777},
      {.name = "whole files at once", .headwords = 12000, .glosses = 11999, .max_read = std::size_t{1} << 20},
  };
  for (const ManyPairsCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    platform.max_read = c.max_read;
    platform.files["a"] = numbered_lines('h', c.headwords);
    platform.files["b"] = numbered_lines('g', c.glosses);
    testkit::Outcome expected =
        testkit::pairup_model.run({.names = {"a", "b", "out"}, .inputs = {platform.files["a"], platform.files["b"]}});
    EXPECT_EQ(exit_status::success, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
    // Index 3 is outfile, the third argument.
    EXPECT_BYTES(expected.files[3], platform.files["out"]);
    EXPECT_BYTES(expected.out, platform.out);
    EXPECT_BYTES("", platform.err);
  }
}

std::vector<RunCase> failure_cases() {
  const std::vector<std::string> words{"pairup", "a", "b", "out"};
  const std::string heads = dos("a1\na2\na3\n");
  const std::string glosses = dos("b1\nb2\nb3\n");
  // Captured by copy, because the setups are kept in the returned cases and run after this
  // function's variables are gone.
  auto inputs = [=](MemoryPlatform& p) {
    p.files["a"] = heads;
    p.files["b"] = glosses;
  };
  // Puts the input files in place first and then applies the fault of the case.
  auto inputs_and = [=](std::function<void(MemoryPlatform&)> more) {
    return [=](MemoryPlatform& p) {
      inputs(p);
      more(p);
    };
  };
  // Counted in bytes on disk: 8 for two headword lines and 4 for one gloss line. The read thus
  // fails exactly between lines, after whole ones were delivered.
  const std::size_t two_lines = dos("a1\na2\n").size();
  const std::size_t one_line = dos("b1\n").size();
  const std::size_t disk_room = 5;  // "a1", CR LF and the "b" of "b1"
  const std::map<std::string, std::string> untouched{{"a", heads}, {"b", glosses}};
  const std::map<std::string, std::string> old_outfile{{"a", heads}, {"b", glosses}, {"out", "old"}};
  // Both read failures show two headwords but leave different files. Infile1 fails when asked for
  // a3, with b2 already written; infile2 fails when asked for b2, right after a2. On the full disk
  // all three are shown, since the writes fail only at closing.
  const std::string two_turns = std::string(pairup.start_banner) + progress(pairup, "a1\n") + progress(pairup, "a2\n");
  return {
      {.name = "infile1 read fails in the loop",
       .words = words,
       .setup = inputs_and([=](MemoryPlatform& p) { p.read_fails_after["a"] = two_lines; }),
       .out = two_turns,
       .err = failure(texts::cant_read_infile1, "a", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\nb2\n")}}},
      {.name = "infile2 read fails in the loop",
       .words = words,
       .setup = inputs_and([=](MemoryPlatform& p) { p.read_fails_after["b"] = one_line; }),
       .out = two_turns,
       .err = failure(texts::cant_read_infile2, "b", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\n")}}},
      {.name = "full disk: what fits stays",
       .words = words,
       .setup = inputs_and([=](MemoryPlatform& p) { p.write_fails_after["out"] = disk_room; }),
       .out = two_turns + progress(pairup, "a3\n"),
       .err = failure(texts::cant_write_outfile, "out", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"a", heads}, {"b", glosses}, {"out", "a1\r\nb"}}},
  };
}

TEST(PairupRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(pairup_main, c);
}

}  // namespace
}  // namespace dictprep
