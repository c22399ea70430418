#include "unpair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "expected_texts.h"
#include "memory_platform.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using expected::progress;
using expected::progress_lines;
using expected::unpair_end;
using expected::unpair_start;
using testing::dos;
using testing::expect_run;
using testing::expect_writes;
using testing::MemoryPlatform;
using testing::RunCase;

// The infile as on disk; both outputs as on disk; the odd lines shown.
struct PlaceCase {
  const char* name;
  std::string infile;
  std::string odd;
  std::string even;
  std::vector<std::string> shown;
};

std::vector<PlaceCase> place_cases() {
  const std::string longest(1000, 'L');  // twice the old line limit
  const std::string at_limit(497, 'g');
  return {
      {"even number of lines", dos("a\nb\nc\nd\n"), dos("a\nc\n"), dos("b\nd\n"), {"a\n", "c\n"}},
      {"odd number of lines", dos("a\nb\nc\n"), dos("a\nc\n"), dos("b\n"), {"a\n", "c\n"}},
      {"one line", dos("a\n"), dos("a\n"), "", {"a\n"}},
      {"empty infile", "", "", "", {}},
      {"odd last line without line feed", dos("a\nb\nc"), dos("a\nc"), dos("b\n"), {"a\n", "c"}},
      {"even last line without line feed", dos("a\nb"), dos("a\n"), "b", {"a\n"}},
      {"empty lines are lines", dos("\n\n\n"), dos("\n\n"), dos("\n"), {"\n", "\n"}},
      {"a lone LF reads as CR LF", "a\nb\r\nc\n", dos("a\nc\n"), dos("b\n"), {"a\n", "c\n"}},
      {"any other CR is data", "a\r\r\nb\rc\r\n\r", "a\r\r\n\r", "b\rc\r\n", {"a\r\n", "\r"}},
      {"byte 26 ends the infile", "a\r\nb\r\nc\x1A" "d\r\ne\r\n", dos("a\nc"), dos("b\n"), {"a\n", "c"}},
      {"NUL bytes are data", dos("a\0" "1\n\0\nc\n"s), dos("a\0" "1\nc\n"s), dos("\0\n"s), {"a\0" "1\n"s, "c\n"}},
      {"long lines keep the places", dos(longest + "\n" + at_limit + "\nh\n" + longest + "\n"),
       dos(longest + "\nh\n"), dos(at_limit + "\n" + longest + "\n"), {longest + "\n", "h\n"}},
  };
}

TEST(UnpairRun, SplitsOddAndEvenLines) {
  // Reads of one byte split every CR LF and every line across reads.
  for (std::size_t max_read : {std::size_t{1} << 20, std::size_t{1}}) {
    for (const PlaceCase& c : place_cases()) {
      SCOPED_TRACE(std::string(c.name) + ", reads of at most " + std::to_string(max_read));
      MemoryPlatform platform;
      platform.max_read = max_read;
      platform.files["in"] = c.infile;
      EXPECT_EQ(0, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
      EXPECT_BYTES(c.odd, platform.files["odd"]);
      EXPECT_BYTES(c.even, platform.files["even"]);
      EXPECT_BYTES(dos(unpair_start + progress_lines(c.shown) + unpair_end), platform.out);
      EXPECT_BYTES("", platform.err);
      EXPECT_EQ(c.infile, platform.files["in"]);
    }
  }
}

TEST(UnpairRun, EachProgressLineIsOneWriteOnADevice) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  const std::string longest(5000, 'L');
  platform.files["in"] = "a\r\nb\r\n" + longest + "\r\nd\r\ne";
  EXPECT_EQ(0, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
  const std::vector<std::string> expected{
      "UNPAIR  start\x1B[>5h\r\n\r\n",
      "\x1BMa\r\n                    \r\n",
      "\x1BM" + longest + "\r\n                    \r\n",
      "\x1B" "Me                    \r\n",
      "\x1BMUNPAIR  end                    \x1B[>5l\r\n",
  };
  expect_writes(expected, platform.out_writes);
}


std::vector<RunCase> failure_cases() {
  const std::vector<std::string> words{"unpair", "in", "odd", "even"};
  const std::string pairs = dos("a\nb\nc\nd\n");
  auto input_and = [=](std::function<void(MemoryPlatform&)> more) {
    return [=](MemoryPlatform& p) {
      p.files["in"] = pairs;
      more(p);
    };
  };
  auto input = input_and([](MemoryPlatform&) {});
  // Both outputs hold something before the run, to show which are cut.
  auto old_outputs_and = [=](std::function<void(MemoryPlatform&)> more) {
    return input_and([=](MemoryPlatform& p) {
      p.files["odd"] = "old odd";
      p.files["even"] = "old even";
      more(p);
    });
  };
  const std::string usage = " usage: UNPAIR infile outfile1 outfile2 \n";
  const std::string loop_out = unpair_start + progress("a\n") + progress("c\n");
  return {
      {"too few arguments", {"unpair", "in", "odd"}, input, "", expected::arg_count(3) + usage, 2,
       {{"in", pairs}}},
      {"too many arguments", {"unpair", "in", "odd", "even", "more"}, input, "", expected::arg_count(5) + usage,
       2, {{"in", pairs}}},
      {"infile missing creates no output", words, [](MemoryPlatform&) {}, "", "Can't open infile 'in'.\n", 1, {}},
      {"infile is a directory", words, input_and([](MemoryPlatform& p) { p.directories.insert("in"); }), "",
       "Can't open infile 'in'.\n", 1, {{"in", pairs}}},
      {"outfile1 does not open", words, old_outputs_and([](MemoryPlatform& p) { p.unwritable.insert("odd"); }),
       "", "can't open outfile 'odd'.\n", 1, {{"in", pairs}, {"odd", "old odd"}, {"even", "old even"}}},
      {"outfile2 does not open: outfile1 stays created and empty", words,
       old_outputs_and([](MemoryPlatform& p) { p.unwritable.insert("even"); }), "",
       "can't open outfile 'even'.\n", 1, {{"in", pairs}, {"odd", ""}, {"even", "old even"}}},
      {"outfile1 is the infile", {"unpair", "in", "in", "even"}, input, "", "can't open outfile 'in'.\n", 1,
       {{"in", pairs}}},
      {"outfile2 is the infile through a link", words,
       input_and([](MemoryPlatform& p) { p.same_file_as["even"] = "in"; }), "", "can't open outfile 'even'.\n", 1,
       {{"in", pairs}, {"odd", ""}}},
      {"outfile2 is outfile1", {"unpair", "in", "odd", "odd"}, input, "", "can't open outfile 'odd'.\n", 1,
       {{"in", pairs}, {"odd", ""}}},
      {"outfile2 is outfile1 through a link", words,
       input_and([](MemoryPlatform& p) { p.same_file_as["even"] = "odd"; }), "", "can't open outfile 'even'.\n",
       1, {{"in", pairs}, {"odd", ""}}},
      {"read fails in the loop", words, input_and([](MemoryPlatform& p) { p.read_fails_after["in"] = 9; }),
       unpair_start + progress("a\n") + progress("c\n"), "Can't read infile 'in'.\n", 1,
       {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", dos("b\n")}}},
      {"full outfile1: outfile2 is still written out", words,
       input_and([](MemoryPlatform& p) { p.write_fails_after["odd"] = 4; }), loop_out,
       "can't write outfile 'odd'.\n", 1, {{"in", pairs}, {"odd", "a\r\nc"}, {"even", dos("b\nd\n")}}},
      {"full outfile2", words, input_and([](MemoryPlatform& p) { p.write_fails_after["even"] = 0; }), loop_out,
       "can't write outfile 'even'.\n", 1, {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", ""}}},
  };
}

TEST(UnpairRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(unpair_main, c);
}

}  // namespace
}  // namespace dictprep
