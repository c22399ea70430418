#include "pairup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "expected_texts.h"
#include "memory_platform.h"
#include "read_sizes.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using expected::pairup_end;
using expected::pairup_start;
using expected::progress;
using expected::progress_lines;
using testing::dos;
using testing::expect_run;
using testing::expect_writes;
using testing::MemoryPlatform;
using testing::RunCase;

// The input files as on disk; outfile as on disk; the infile1 lines shown.
struct TurnCase {
  const char* name;
  std::string infile1;
  std::string infile2;
  std::string outfile;
  std::vector<std::string> shown;
};

std::vector<TurnCase> turn_cases() {
  // Lines of any length stay whole lines.
  const std::string longest(1000, 'L');
  const std::string long_line(497, 'g');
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
       .shown = {"a\0" "1\n"s,
                 "a2\n"}},
      {.name = "long lines stay whole and paired",
       .infile1 = dos(longest + "\na2\n"),
       .infile2 = dos(long_line + "\n" + longest + "\n"),
       .outfile = dos(longest + "\n" + long_line + "\na2\n" + longest + "\n"),
       .shown = {longest + "\n", "a2\n"}},
  };
}

TEST(PairupRun, TakesTheLinesInTurnInfile1Leading) {
  testing::for_each_case_at_each_read_size(turn_cases(), [](MemoryPlatform& platform, const TurnCase& c) {
    platform.files["a"] = c.infile1;
    platform.files["b"] = c.infile2;
    EXPECT_EQ(0, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
    EXPECT_BYTES(c.outfile, platform.files["out"]);
    EXPECT_BYTES(dos(pairup_start + progress_lines(c.shown) + pairup_end), platform.out);
    EXPECT_BYTES("", platform.err);
    EXPECT_EQ((std::map<std::string, std::string>{{"a", c.infile1}, {"b", c.infile2}, {"out", c.outfile}}),
              platform.files);
  });
}

TEST(PairupRun, TheSameFileMayBeBothInputs) {
  MemoryPlatform platform;
  platform.files["words"] = "x\r\ny";
  EXPECT_EQ(0, platform.run(pairup_main, {"pairup", "words", "words", "out"}));
  EXPECT_BYTES("x\r\nx\r\nyy", platform.files["out"]);
  EXPECT_BYTES("x\r\ny", platform.files["words"]);
}

TEST(PairupRun, EachProgressLineIsOneWriteOnADevice) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  const std::string longest(5000, 'L');
  platform.files["a"] = "a1\r\n" + longest + "\r\na3";
  platform.files["b"] = "b1\r\n";
  EXPECT_EQ(0, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
  const std::vector<std::string> expected{
      "PAIRUP  start\x1B[>5h\r\n\r\n",
      "\x1B" "Ma1\r\n                    \r\n",
      "\x1BM" + longest + "\r\n                    \r\n",
      "\x1B" "Ma3                    \r\n",
      "\x1BMPAIRUP  end                    \x1B[>5l\r\n",
  };
  expect_writes(expected, platform.out_writes);
}


std::vector<RunCase> failure_cases() {
  const std::vector<std::string> words{"pairup", "a", "b", "out"};
  const std::string heads = dos("a1\na2\na3\n");
  const std::string glosses = dos("b1\nb2\nb3\n");
  auto inputs = [=](MemoryPlatform& p) {
    p.files["a"] = heads;
    p.files["b"] = glosses;
  };
  auto inputs_and = [=](std::function<void(MemoryPlatform&)> more) {
    return [=](MemoryPlatform& p) {
      inputs(p);
      more(p);
    };
  };
  const std::string usage = " usage: PAIRUP infile1 infile2 outfile \n";
  const std::map<std::string, std::string> untouched{{"a", heads}, {"b", glosses}};
  const std::map<std::string, std::string> old_outfile{{"a", heads}, {"b", glosses}, {"out", "old"}};
  return {
      {.name = "too few arguments",
       .words = {"pairup", "a", "b"},
       .setup = inputs,
       .out = "",
       .err = expected::arg_count(3) + usage,
       .status = 2,
       .files = untouched},
      {.name = "too many arguments",
       .words = {"pairup", "a", "b", "out", "more"},
       .setup = inputs,
       .out = "",
       .err = expected::arg_count(5) + usage,
       .status = 2,
       .files = untouched},
      {.name = "infile1 missing",
       .words = words,
       .setup = [=](MemoryPlatform& p) { p.files["b"] = glosses; },
       .out = "",
       .err = "Can't open infile1 'a'.\n",
       .status = 1,
       .files = {{"b", glosses}}},
      {.name = "infile1 is a directory",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.directories.insert("a"); }),
       .out = "",
       .err = "Can't open infile1 'a'.\n",
       .status = 1,
       .files = untouched},
      {.name = "infile2 missing creates no outfile",
       .words = words,
       .setup = [=](MemoryPlatform& p) { p.files["a"] = heads; },
       .out = "",
       .err = "can't open infile2 'b'.\n",
       .status = 1,
       .files = {{"a", heads}}},
      {.name = "infile2 unreadable",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.unreadable.insert("b"); }),
       .out = "",
       .err = "can't open infile2 'b'.\n",
       .status = 1,
       .files = untouched},
      {.name = "outfile does not open",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) {
         p.files["out"] = "old";
         p.unwritable.insert("out");
       }),
       .out = "",
       .err = "can't open outfile 'out'.\n",
       .status = 1,
       .files = old_outfile},
      {.name = "outfile is infile1",
       .words = {"pairup", "a", "b", "a"},
       .setup = inputs,
       .out = "",
       .err = "can't open outfile 'a'.\n",
       .status = 1,
       .files = untouched},
      {.name = "outfile is infile2",
       .words = {"pairup", "a", "b", "b"},
       .setup = inputs,
       .out = "",
       .err = "can't open outfile 'b'.\n",
       .status = 1,
       .files = untouched},
      {.name = "both inputs the same file, outfile does not open",
       .words = {"pairup", "a", "a", "locked"},
       .setup = inputs_and([](MemoryPlatform& p) { p.unwritable.insert("locked"); }),
       .out = "",
       .err = "can't open outfile 'locked'.\n",
       .status = 1,
       .files = untouched},
      {.name = "outfile is infile2 through a link",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.same_file_as["out"] = "b"; }),
       .out = "",
       .err = "can't open outfile 'out'.\n",
       .status = 1,
       .files = untouched},
      {.name = "infile1 read fails in the loop",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.read_fails_after["a"] = 8; }),
       .out = pairup_start + progress("a1\n") + progress("a2\n"),
       .err = "Can't read infile1 'a'.\n",
       .status = 1,
       .files = {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\nb2\n")}}},
      {.name = "infile2 read fails in the loop",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.read_fails_after["b"] = 4; }),
       .out = pairup_start + progress("a1\n") + progress("a2\n"),
       .err = "Can't read infile2 'b'.\n",
       .status = 1,
       .files = {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\n")}}},
      {.name = "full disk: what fits stays",
       .words = words,
       .setup = inputs_and([](MemoryPlatform& p) { p.write_fails_after["out"] = 5; }),
       .out = pairup_start + progress("a1\n") + progress("a2\n") + progress("a3\n"),
       .err = "can't write outfile 'out'.\n",
       .status = 1,
       .files = {{"a", heads}, {"b", glosses}, {"out", "a1\r\nb"}}},
  };
}

TEST(PairupRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(pairup_main, c);
}

}  // namespace
}  // namespace dictprep
