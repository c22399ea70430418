#include "unpair.h"

#include <gtest/gtest.h>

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
  // Lines of any length stay whole lines.
  const std::string longest(1000, 'L');
  const std::string long_line(497, 'g');
  return {
      {.name = "even number of lines",
       .infile = dos("a\nb\nc\nd\n"),
       .odd = dos("a\nc\n"),
       .even = dos("b\nd\n"),
       .shown = {"a\n", "c\n"}},
      {.name = "odd number of lines",
       .infile = dos("a\nb\nc\n"),
       .odd = dos("a\nc\n"),
       .even = dos("b\n"),
       .shown = {"a\n", "c\n"}},
      {.name = "one line", .infile = dos("a\n"), .odd = dos("a\n"), .even = "", .shown = {"a\n"}},
      {.name = "empty infile", .infile = "", .odd = "", .even = "", .shown = {}},
      {.name = "odd last line without line feed",
       .infile = dos("a\nb\nc"),
       .odd = dos("a\nc"),
       .even = dos("b\n"),
       .shown = {"a\n", "c"}},
      {.name = "even last line without line feed",
       .infile = dos("a\nb"),
       .odd = dos("a\n"),
       .even = "b",
       .shown = {"a\n"}},
      {.name = "empty lines are lines",
       .infile = dos("\n\n\n"),
       .odd = dos("\n\n"),
       .even = dos("\n"),
       .shown = {"\n", "\n"}},
      {.name = "a lone LF reads as CR LF",
       .infile = "a\nb\r\nc\n",
       .odd = dos("a\nc\n"),
       .even = dos("b\n"),
       .shown = {"a\n", "c\n"}},
      {.name = "any other CR is data",
       .infile = "a\r\r\nb\rc\r\n\r",
       .odd = "a\r\r\n\r",
       .even = "b\rc\r\n",
       .shown = {"a\r\n", "\r"}},
      {.name = "byte 26 ends the infile",
       .infile = "a\r\nb\r\nc\x1A" "d\r\ne\r\n",
       .odd = dos("a\nc"),
       .even = dos("b\n"),
       .shown = {"a\n", "c"}},
      {.name = "NUL bytes are data",
       .infile = dos("a\0" "1\n\0\nc\n"s),
       .odd = dos("a\0" "1\nc\n"s),
       .even = dos("\0\n"s),
       .shown = {"a\0" "1\n"s,
                 "c\n"}},
      {.name = "long lines keep the places",
       .infile = dos(longest + "\n" + long_line + "\nh\n" + longest + "\n"),
       .odd = dos(longest + "\nh\n"),
       .even = dos(long_line + "\n" + longest + "\n"),
       .shown = {longest + "\n", "h\n"}},
  };
}

TEST(UnpairRun, SplitsOddAndEvenLines) {
  testing::for_each_case_at_each_read_size(place_cases(), [](MemoryPlatform& platform, const PlaceCase& c) {
    platform.files["in"] = c.infile;
    EXPECT_EQ(0, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
    EXPECT_BYTES(c.odd, platform.files["odd"]);
    EXPECT_BYTES(c.even, platform.files["even"]);
    EXPECT_BYTES(dos(unpair_start + progress_lines(c.shown) + unpair_end), platform.out);
    EXPECT_BYTES("", platform.err);
    EXPECT_EQ(c.infile, platform.files["in"]);
  });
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
      {.name = "too few arguments",
       .words = {"unpair", "in", "odd"},
       .setup = input,
       .out = "",
       .err = expected::arg_count(3) + usage,
       .status = 2,
       .files = {{"in", pairs}}},
      {.name = "too many arguments",
       .words = {"unpair", "in", "odd", "even", "more"},
       .setup = input,
       .out = "",
       .err = expected::arg_count(5) + usage,
       .status = 2,
       .files = {{"in", pairs}}},
      {.name = "infile missing creates no output",
       .words = words,
       .setup = [](MemoryPlatform&) {},
       .out = "",
       .err = "Can't open infile 'in'.\n",
       .status = 1,
       .files = {}},
      {.name = "infile is a directory",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.directories.insert("in"); }),
       .out = "",
       .err = "Can't open infile 'in'.\n",
       .status = 1,
       .files = {{"in", pairs}}},
      {.name = "outfile1 does not open",
       .words = words,
       .setup = old_outputs_and([](MemoryPlatform& p) { p.unwritable.insert("odd"); }),
       .out = "",
       .err = "can't open outfile 'odd'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", "old odd"}, {"even", "old even"}}},
      {.name = "outfile2 does not open: outfile1 stays created and empty",
       .words = words,
       .setup = old_outputs_and([](MemoryPlatform& p) { p.unwritable.insert("even"); }),
       .out = "",
       .err = "can't open outfile 'even'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", ""}, {"even", "old even"}}},
      {.name = "outfile1 is the infile",
       .words = {"unpair", "in", "in", "even"},
       .setup = input,
       .out = "",
       .err = "can't open outfile 'in'.\n",
       .status = 1,
       .files = {{"in", pairs}}},
      {.name = "outfile2 is the infile through a link",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.same_file_as["even"] = "in"; }),
       .out = "",
       .err = "can't open outfile 'even'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", ""}}},
      {.name = "outfile2 is outfile1",
       .words = {"unpair", "in", "odd", "odd"},
       .setup = input,
       .out = "",
       .err = "can't open outfile 'odd'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", ""}}},
      {.name = "outfile2 is outfile1 through a link",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.same_file_as["even"] = "odd"; }),
       .out = "",
       .err = "can't open outfile 'even'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", ""}}},
      {.name = "read fails in the loop",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.read_fails_after["in"] = 9; }),
       .out = unpair_start + progress("a\n") + progress("c\n"),
       .err = "Can't read infile 'in'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", dos("b\n")}}},
      {.name = "full outfile1: outfile2 is still written out",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.write_fails_after["odd"] = 4; }),
       .out = loop_out,
       .err = "can't write outfile 'odd'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", "a\r\nc"}, {"even", dos("b\nd\n")}}},
      {.name = "full outfile2",
       .words = words,
       .setup = input_and([](MemoryPlatform& p) { p.write_fails_after["even"] = 0; }),
       .out = loop_out,
       .err = "can't write outfile 'even'.\n",
       .status = 1,
       .files = {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", ""}}},
  };
}

TEST(UnpairRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(unpair_main, c);
}

}  // namespace
}  // namespace dictprep
