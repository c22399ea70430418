#include "pairup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "expected_texts.h"
#include "memory_platform.h"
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
  const std::string longest(1000, 'L');  // twice the old line limit
  const std::string at_limit(497, 'g');
  return {
      {"equal lengths", dos("a1\na2\n"), dos("b1\nb2\n"), dos("a1\nb1\na2\nb2\n"), {"a1\n", "a2\n"}},
      {"three lines each", dos("a1\na2\na3\n"), dos("b1\nb2\nb3\n"), dos("a1\nb1\na2\nb2\na3\nb3\n"),
       {"a1\n", "a2\n", "a3\n"}},
      {"infile2 shorter: the rest of infile1 follows unpaired", dos("a1\na2\na3\n"), dos("b1\n"),
       dos("a1\nb1\na2\na3\n"), {"a1\n", "a2\n", "a3\n"}},
      {"infile2 longer: its rest is left", dos("a1\n"), dos("b1\nb2\nb3\n"), dos("a1\nb1\n"), {"a1\n"}},
      {"empty infile1", "", dos("b1\n"), "", {}},
      {"empty infile2", dos("a1\na2\n"), "", dos("a1\na2\n"), {"a1\n", "a2\n"}},
      {"both empty", "", "", "", {}},
      {"infile1 ends without line feed", dos("a1\na2"), dos("b1\nb2\n"), dos("a1\nb1\na2b2\n"), {"a1\n", "a2"}},
      {"infile2 ends without line feed", dos("a1\na2\n"), dos("b1\nb2"), dos("a1\nb1\na2\nb2"),
       {"a1\n", "a2\n"}},
      {"empty lines are lines", dos("\n\n"), dos("\n"), dos("\n\n\n"), {"\n", "\n"}},
      {"a lone LF reads as CR LF", "a1\na2\r\n", "b1\r\nb2\n", dos("a1\nb1\na2\nb2\n"), {"a1\n", "a2\n"}},
      {"any other CR is data", "a\r1\r\r\n", "b\r\n\r", "a\r1\r\r\nb\r\n", {"a\r1\r\n"}},
      {"byte 26 ends infile1", "a1\r\na2\x1A" "a3\r\n", dos("b1\nb2\nb3\n"), dos("a1\nb1\na2b2\n"),
       {"a1\n", "a2"}},
      {"byte 26 ends infile2", dos("a1\na2\na3\n"), "b1\r\n\x1A" "b2\r\n", dos("a1\nb1\na2\na3\n"),
       {"a1\n", "a2\n", "a3\n"}},
      {"NUL bytes are data", dos("a\0" "1\na2\n"s), dos("\0b1\n\0\n"s), dos("a\0" "1\n\0b1\na2\n\0\n"s),
       {"a\0" "1\n"s, "a2\n"}},
      {"long lines stay whole and paired", dos(longest + "\na2\n"), dos(at_limit + "\n" + longest + "\n"),
       dos(longest + "\n" + at_limit + "\na2\n" + longest + "\n"), {longest + "\n", "a2\n"}},
  };
}

TEST(PairupRun, TakesTheLinesInTurnInfile1Leading) {
  // Reads of one byte split every CR LF and every line across reads.
  for (std::size_t max_read : {std::size_t{1} << 20, std::size_t{1}}) {
    for (const TurnCase& c : turn_cases()) {
      SCOPED_TRACE(std::string(c.name) + ", reads of at most " + std::to_string(max_read));
      MemoryPlatform platform;
      platform.max_read = max_read;
      platform.files["a"] = c.infile1;
      platform.files["b"] = c.infile2;
      EXPECT_EQ(0, platform.run(pairup_main, {"pairup", "a", "b", "out"}));
      EXPECT_BYTES(c.outfile, platform.files["out"]);
      EXPECT_BYTES(dos(pairup_start + progress_lines(c.shown) + pairup_end), platform.out);
      EXPECT_BYTES("", platform.err);
      EXPECT_EQ((std::map<std::string, std::string>{{"a", c.infile1}, {"b", c.infile2}, {"out", c.outfile}}),
                platform.files);
    }
  }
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
      {"too few arguments", {"pairup", "a", "b"}, inputs, "", expected::arg_count(3) + usage, 2, untouched},
      {"too many arguments", {"pairup", "a", "b", "out", "more"}, inputs, "", expected::arg_count(5) + usage, 2,
       untouched},
      {"infile1 missing", words, [=](MemoryPlatform& p) { p.files["b"] = glosses; }, "",
       "Can't open infile1 'a'.\n", 1, {{"b", glosses}}},
      {"infile1 is a directory", words, inputs_and([](MemoryPlatform& p) { p.directories.insert("a"); }), "",
       "Can't open infile1 'a'.\n", 1, untouched},
      {"infile2 missing creates no outfile", words, [=](MemoryPlatform& p) { p.files["a"] = heads; }, "",
       "can't open infile2 'b'.\n", 1, {{"a", heads}}},
      {"infile2 unreadable", words, inputs_and([](MemoryPlatform& p) { p.unreadable.insert("b"); }), "",
       "can't open infile2 'b'.\n", 1, untouched},
      {"outfile does not open", words, inputs_and([](MemoryPlatform& p) {
         p.files["out"] = "old";
         p.unwritable.insert("out");
       }),
       "", "can't open outfile 'out'.\n", 1, old_outfile},
      {"outfile is infile1", {"pairup", "a", "b", "a"}, inputs, "", "can't open outfile 'a'.\n", 1, untouched},
      {"outfile is infile2 through a link", words,
       inputs_and([](MemoryPlatform& p) { p.same_file_as["out"] = "b"; }), "", "can't open outfile 'out'.\n", 1,
       untouched},
      {"infile1 read fails in the loop", words,
       inputs_and([](MemoryPlatform& p) { p.read_fails_after["a"] = 8; }),
       pairup_start + progress("a1\n") + progress("a2\n"), "Can't read infile1 'a'.\n", 1,
       {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\nb2\n")}}},
      {"infile2 read fails in the loop", words,
       inputs_and([](MemoryPlatform& p) { p.read_fails_after["b"] = 4; }),
       pairup_start + progress("a1\n") + progress("a2\n"), "Can't read infile2 'b'.\n", 1,
       {{"a", heads}, {"b", glosses}, {"out", dos("a1\nb1\na2\n")}}},
      {"full disk: what fits stays", words,
       inputs_and([](MemoryPlatform& p) { p.write_fails_after["out"] = 5; }),
       pairup_start + progress("a1\n") + progress("a2\n") + progress("a3\n"), "can't write outfile 'out'.\n", 1,
       {{"a", heads}, {"b", glosses}, {"out", "a1\r\nb"}}},
  };
}

TEST(PairupRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(pairup_main, c);
}

}  // namespace
}  // namespace dictprep
