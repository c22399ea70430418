/*
 * Runs unpair_main on an in-memory platform and compares the files, the console output and the
 * exit status with expected bytes. One table of inputs checks which line goes where, and is run at
 * several read sizes; a second test looks at how console output is divided into writes; a second
 * table makes a read or a write fail after a set number of bytes and checks what is left behind.
 * The runs in these tests name their files "in", "odd" and "even".
 */
#include "unpair.h"

#include <gtest/gtest.h>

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
using testkit::texts::progress;
using testkit::texts::unpair;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// The infile as on disk; both outputs as on disk; the odd lines shown.
struct PlaceCase {
  const char* name;
  std::string infile;
  std::string odd;
  std::string even;
  // These lines carry a bare LF, or none for an unfinished last line, because the test passes the
  // whole console text through dos() before comparing. The other fields hold the bytes exactly as
  // on disk.
  std::vector<std::string> shown;
};

// String literals are split where the next character would be taken into an escape: "\x1A" before
// d, "\0" before 1. Texts with NUL bytes need the s suffix, or they would end at the first NUL.
std::vector<PlaceCase> place_cases() {
  const std::string long_line(1000, 'L');
  const std::string other_long_line(497, 'g');
  // Only a CR directly before an LF belongs to the line end. In the case with other CRs, a CR CR
  // LF is therefore the line "a CR", b CR c stays one line, and the final CR is a third line
  // without a line feed. In the byte 26 case the third line stops at c, and d and e are not read
  // at all.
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
       .shown = {"a\0" "1\n"s, "c\n"}},
      {.name = "long lines keep the places",
       .infile = dos(long_line + "\n" + other_long_line + "\nh\n" + long_line + "\n"),
       .odd = dos(long_line + "\nh\n"),
       .even = dos(other_long_line + "\n" + long_line + "\n"),
       .shown = {long_line + "\n", "h\n"}},
  };
}

TEST(UnpairRun, SplitsOddAndEvenLines) {
  // The results must not depend on how the input is cut into reads, so the same expectations hold
  // at each read size.
  testkit::for_each_case_at_each_read_size(place_cases(), [](MemoryPlatform& platform, const PlaceCase& c) {
    platform.files["in"] = c.infile;
    EXPECT_EQ(exit_status::success, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
    EXPECT_BYTES(c.odd, platform.files["odd"]);
    EXPECT_BYTES(c.even, platform.files["even"]);
    EXPECT_BYTES(dos(texts::run_console(unpair, c.shown)), platform.out);
    EXPECT_BYTES("", platform.err);
    EXPECT_EQ(c.infile, platform.files["in"]);
  });
}

TEST(UnpairRun, EachProgressLineIsOneWriteOnADevice) {
  MemoryPlatform platform;
  // With the console as a device, the division into writes matters as well as the bytes, so the
  // test compares a list of writes.
  platform.out_is_device = true;
  const std::string long_line(5000, 'L');
  platform.files["in"] = "a\r\nb\r\n" + long_line + "\r\nd\r\ne";
  EXPECT_EQ(exit_status::success, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
  // Five input lines give five writes: two banners and the odd lines a, the 5000 L's and e. The
  // last line has no line feed, so its blanks follow e directly, while for the others they come
  // after the CR LF.
  const std::vector<std::string> expected{
      "UNPAIR  start\x1B[>5h\r\n\r\n",
      "\x1BMa\r\n                    \r\n",
      "\x1BM" + long_line + "\r\n                    \r\n",
      "\x1B" "Me                    \r\n",
      "\x1BMUNPAIR  end                    \x1B[>5l\r\n",
  };
  expect_writes(expected, platform.out_writes);
}

std::vector<RunCase> failure_cases() {
  const std::vector<std::string> words{"unpair", "in", "odd", "even"};
  const std::string pairs = dos("a\nb\nc\nd\n");
  // Puts the infile in place and then applies the fault of the case. The captures are by value
  // because the setups run after failure_cases has returned and its local variables are gone.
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
  // Nine bytes: three lines of one letter and CR LF. The read fails before d, so outfile1 still
  // gets a and c, and outfile2 gets b alone.
  const std::size_t three_lines = dos("a\nb\nc\n").size();
  const std::size_t odd_room = 4;  // "a", CR LF and the "c"
  // No byte fits, so outfile2 stays empty while outfile1 is complete.
  const std::size_t even_room = 0;
  // Each case expects both odd lines and no end banner: the failure ends the run only after c has
  // been shown, even when it is outfile1 that is full.
  const std::string loop_out = std::string(unpair.start_banner) + progress(unpair, "a\n") + progress(unpair, "c\n");
  return {
      {.name = "read fails in the loop",
       .words = words,
       .setup = input_and([=](MemoryPlatform& p) { p.read_fails_after["in"] = three_lines; }),
       .out = loop_out,
       .err = failure(texts::cant_read_infile, "in", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", dos("b\n")}}},
      {.name = "full outfile1: outfile2 is still written out",
       .words = words,
       .setup = input_and([=](MemoryPlatform& p) { p.write_fails_after["odd"] = odd_room; }),
       .out = loop_out,
       .err = failure(texts::cant_write_outfile, "odd", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"in", pairs}, {"odd", "a\r\nc"}, {"even", dos("b\nd\n")}}},
      {.name = "full outfile2",
       .words = words,
       .setup = input_and([=](MemoryPlatform& p) { p.write_fails_after["even"] = even_room; }),
       .out = loop_out,
       .err = failure(texts::cant_write_outfile, "even", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"in", pairs}, {"odd", dos("a\nc\n")}, {"even", ""}}},
  };
}

TEST(UnpairRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) expect_run(unpair_main, c);
}

}  // namespace
}  // namespace dictprep
