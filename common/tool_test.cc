/*
 * Runs the frame from the argument check to the closes against a MemoryPlatform, which holds
 * files, console output and points of failure in memory. Each test seeds a platform, calls
 * run_copy with one program's texts, then compares the exit status, the console bytes and the
 * files left behind. The status expected is 0 for success, 2 for a wrong argument count, and 1 for
 * a failed open, read, write or close or a lost console. Expected console texts end in CR LF where
 * tool_texts.cc has a bare LF.
 */
#include "tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"

namespace dictprep {
namespace {

using testing::MemoryPlatform;

// Runs the frame of `texts` with a loop that copies every line of argument 1
// to the first output.
int run_copy(MemoryPlatform& platform, const ToolTexts& texts, std::vector<std::string> words) {
  // The pointers go into the strings of `words`, which is taken by value and so outlives the run.
  // The closing null matches a real argv and is not counted in argc.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return run_tool(platform, texts, static_cast<int>(words.size()), argv.data(), [&](Tool& tool) {
    // `files` counts from 0 and arguments from 1, so files[1] describes argument 2. For PAIRUP
    // that is a second input, which puts the output at argument 3; the second input is opened but
    // never read here.
    int output = texts.files[1].kind == FileRole::Kind::output ? 2 : 3;
    std::string_view line;
    while (tool.read_line(tool.input(1), line)) tool.write_text(tool.output(output), line);
  });
}

// The start of arg_count_message up to its `%d`; each case adds the count and the line end itself.
const std::string arg_count = "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. ";

TEST(ArgumentCount, TooFewOrTooManyFailBeforeAnyFileIsTouched) {
  struct Case {
    const ToolTexts& texts;
    std::vector<std::string> words;
    std::string out, err;
  };
  // The count reported includes the program's name, so {"glostab", "in"} gives 2 where 3 are
  // needed. Only NODUP has anything on standard output, because its start banner comes before the
  // argument check.
  const Case cases[] = {
      {glostab_texts, {"glostab", "in"}, "", arg_count + "2\r\n usage: GLOSTAB infile-name outfile-name \r\n"},
      {glostab_texts, {"glostab", "in", "out", "x", "y"}, "",
       arg_count + "5\r\n usage: GLOSTAB infile-name outfile-name \r\n"},
      {nodup_texts, {"nodup"}, "NODUP  start\x1B[>5h\r\n", arg_count + "1\r\n usage: NODUP infile outfile errfile\r\n"},
      {umlswap3_texts, {"umlswap3", "a", "b", "c"}, "",
       arg_count + "4\r\n usage: UMLSWAP3 infile-name outfile-name \r\n"},
      {umlswap2_texts, {"umlswap2"}, "", arg_count + "1\r\n usage: UMLSWAP2 infile-name outfile-name \r\n"},
      {pairup_texts, {"pairup", "a", "b"}, "", arg_count + "3\r\n usage: PAIRUP infile1 infile2 outfile \r\n"},
      {unpair_texts, {"unpair", "a", "b", "c", "d"}, "",
       arg_count + "5\r\n usage: UNPAIR infile outfile1 outfile2 \r\n"},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    platform.files["in"] = "keep\r\n";
    platform.files["out"] = "keep too\r\n";
    EXPECT_EQ(2, run_copy(platform, c.texts, c.words)) << c.texts.name;
    EXPECT_BYTES(c.out, platform.out);
    EXPECT_BYTES(c.err, platform.err);
    EXPECT_EQ("keep too\r\n", platform.files["out"]);
    // With the names in a case such as "a" or "x", an open that came too early would show here as
    // a third file.
    EXPECT_EQ(2u, platform.files.size());
  }
}

TEST(OpenFailures, TheFirstFailingFileEndsTheRunWithItsMessage) {
  struct Case {
    const ToolTexts& texts;
    std::vector<std::string> words;
    std::string err;
    std::vector<std::string> created;
  };
  // `created` lists the outputs already opened when the failure came. Opens follow argument order,
  // so a locked errfile leaves an empty "out" behind. An empty NODUP input fails as a read, and
  // before "out" exists, because its first line is read ahead of the output opens.
  const Case cases[] = {
      {glostab_texts, {"glostab", "missing", "out"}, "Can't open infile 'missing'.\r\n", {}},
      {glostab_texts, {"glostab", "in", "locked"}, "can't open outfile 'locked'.\r\n", {}},
      {nodup_texts, {"nodup", "missing", "out", "err"}, "Can't open infile 'missing'.\r\n", {}},
      {nodup_texts, {"nodup", "empty", "out", "err"}, "Can't read infile 'empty'.\r\n", {}},
      {nodup_texts, {"nodup", "in", "locked", "err"}, "can't open outfile 'locked'.\r\n", {}},
      {nodup_texts, {"nodup", "in", "out", "locked"}, "can't open errfile 'locked'.\r\n", {"out"}},
      {pairup_texts, {"pairup", "missing", "in", "out"}, "Can't open infile1 'missing'.\r\n", {}},
      {pairup_texts, {"pairup", "in", "missing", "out"}, "can't open infile2 'missing'.\r\n", {}},
      {pairup_texts, {"pairup", "in", "in", "locked"}, "can't open outfile 'locked'.\r\n", {}},
      {unpair_texts, {"unpair", "in", "locked", "out"}, "can't open outfile 'locked'.\r\n", {}},
      {unpair_texts, {"unpair", "in", "out", "locked"}, "can't open outfile 'locked'.\r\n", {"out"}},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    platform.files["in"] = "line\r\n";
    platform.files["empty"] = "";
    platform.unwritable.insert("locked");
    EXPECT_EQ(1, run_copy(platform, c.texts, c.words)) << c.err;
    EXPECT_BYTES(c.err, platform.err);
    // The other programs print their start banner only after all opens have succeeded, so a failed
    // open leaves their standard output empty.
    std::string expected_out = c.texts.start_banner_first ? std::string("NODUP  start\x1B[>5h\r\n") : "";
    EXPECT_BYTES(expected_out, platform.out);
    // at() throws for an absent name where operator[] would insert it and so spoil the size check
    // that follows.
    for (const std::string& name : c.created) EXPECT_EQ("", platform.files.at(name)) << name;
    EXPECT_EQ(2 + c.created.size(), platform.files.size()) << c.err;
  }
}

TEST(OpenFailures, NoOutputMayCutAnInputOrAnotherOutput) {
  struct Case {
    const ToolTexts& texts;
    std::vector<std::string> words;
    std::string err;
  };
  // "link" is a second name for "in", so comparing names would not be enough to refuse it. Where
  // "out" is given twice, the first open succeeds and the second is refused.
  const Case cases[] = {
      {glostab_texts, {"glostab", "in", "in"}, "can't open outfile 'in'.\r\n"},
      {glostab_texts, {"glostab", "in", "link"}, "can't open outfile 'link'.\r\n"},
      {nodup_texts, {"nodup", "in", "out", "in"}, "can't open errfile 'in'.\r\n"},
      {nodup_texts, {"nodup", "in", "out", "out"}, "can't open errfile 'out'.\r\n"},
      {pairup_texts, {"pairup", "in", "other", "other"}, "can't open outfile 'other'.\r\n"},
      {unpair_texts, {"unpair", "in", "out", "out"}, "can't open outfile 'out'.\r\n"},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    platform.files["in"] = "line\r\n";
    platform.files["other"] = "other\r\n";
    platform.files["out"] = "old\r\n";
    platform.same_file_as["link"] = "in";
    EXPECT_EQ(1, run_copy(platform, c.texts, c.words)) << c.err;
    EXPECT_BYTES(c.err, platform.err);
    // Only "in" and "other" are checked for their old content; "out" is not, since several cases
    // open it as an output before they fail.
    EXPECT_EQ("line\r\n", platform.files["in"]);
    EXPECT_EQ("other\r\n", platform.files["other"]);
  }
}

// Opening a file twice is refused only where an output is involved. The copy reads argument 1
// alone, so the output holds the line once.
TEST(Run, TwoInputsMayBeTheSameFile) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\n";
  EXPECT_EQ(0, run_copy(platform, pairup_texts, {"pairup", "in", "in", "out"}));
  EXPECT_EQ("a\r\n", platform.files["out"]);
}

TEST(Run, BannersFrameTheLoopAndTheStatusIsZero) {
  MemoryPlatform platform;
  // The last line has no LF and must come out without one. The loop prints no progress, so the two
  // banners stand directly next to each other in the expected output.
  platform.files["in"] = "a\r\nb";
  EXPECT_EQ(0, run_copy(platform, glostab_texts, {"glostab", "in", "out"}));
  EXPECT_BYTES("GLOSTAB  start\x1B[>5h\r\n\r\n\x1BMGLOSTAB  end                    \x1B[>5l\r\n", platform.out);
  EXPECT_BYTES("", platform.err);
  EXPECT_BYTES("a\r\nb", platform.files["out"]);
}

TEST(Run, AReadFailureIsReportedNotTakenForTheEnd) {
  MemoryPlatform platform;
  platform.files["in"] = "first\r\nsecond\r\n";
  // "first\r\n" is exactly 7 bytes, so the first line arrives whole and the failure meets the
  // second read. The line already copied must still reach the file although the run fails.
  platform.read_fails_after["in"] = 7;
  EXPECT_EQ(1, run_copy(platform, glostab_texts, {"glostab", "in", "out"}));
  EXPECT_BYTES("Can't read infile 'in'.\r\n", platform.err);
  EXPECT_EQ(std::string::npos, platform.out.find("end")) << "no end banner after a failure";
  EXPECT_BYTES("first\r\n", platform.files["out"]);
}

TEST(Run, AFullDiskIsReportedAndWhatWasWrittenStays) {
  MemoryPlatform platform;
  std::string line(1000, 'w');
  std::string input;
  for (int i = 0; i < 1000; ++i) input += line + "\r\n";
  platform.files["in"] = input;
  platform.write_fails_after["out"] = 300000;
  EXPECT_EQ(1, run_copy(platform, glostab_texts, {"glostab", "in", "out"}));
  EXPECT_BYTES("can't write outfile 'out'.\r\n", platform.err);
  EXPECT_EQ(input.substr(0, 300000), platform.files["out"]);
}

TEST(Run, AFullDiskAtTheLastWriteOutStillFails) {
  MemoryPlatform platform;
  platform.files["in"] = "short\r\n";
  // The line has 7 bytes and only 3 fit. GLOSTAB does not set closes_files, so the loss has to be
  // noticed without the explicit closes before the end banner.
  platform.write_fails_after["out"] = 3;
  EXPECT_EQ(1, run_copy(platform, glostab_texts, {"glostab", "in", "out"}));
  EXPECT_BYTES("can't write outfile 'out'.\r\n", platform.err);
}

TEST(Run, AnExplicitCloseThatFailsEndsBeforeTheEndBanner) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\nb\r\n";
  // UNPAIR sets closes_files, and the copy writes only to "one", so "two" stays empty and cannot
  // be the file that fails. The expected output stops after the start banner.
  platform.write_fails_after["one"] = 1;
  EXPECT_EQ(1, run_copy(platform, unpair_texts, {"unpair", "in", "one", "two"}));
  EXPECT_BYTES("can't write outfile 'one'.\r\n", platform.err);
  EXPECT_BYTES("UNPAIR  start\x1B[>5h\r\n\r\n", platform.out);
}

// A console stream whose reader has gone (a closed pipe with SIGPIPE
// ignored, a full disk under a redirection) does not stop the run, but the
// run must not end as a success.
TEST(Run, ALostConsoleLeavesTheFilesWholeButIsNoSuccess) {
  // Both ways of console output are tried, since a print to a device is written at once while a
  // buffered one can fail later.
  for (bool device : {true, false}) {
    SCOPED_TRACE(device ? "a device" : "buffered");
    MemoryPlatform platform;
    platform.out_is_device = device;
    platform.files["in"] = "a\r\nb\r\nc\r\n";
    // Five bytes end inside the start banner, so standard output is lost before the loop begins.
    // The copy must still run to its end, and the status alone tells of the loss: standard error
    // stays empty.
    platform.out_fails_after = 5;
    EXPECT_EQ(1, run_copy(platform, unpair_texts, {"unpair", "in", "one", "two"}));
    EXPECT_BYTES("a\r\nb\r\nc\r\n", platform.files["one"]);
    EXPECT_BYTES("", platform.err);
  }
}

TEST(Run, ADirectoryIsNoInput) {
  MemoryPlatform platform;
  platform.files["dir"] = "";
  // The name is entered in `files` as well, so it exists, and it is its being a directory that
  // must make the open fail. The message expected is the one for opening, not for reading.
  platform.directories.insert("dir");
  EXPECT_EQ(1, run_copy(platform, glostab_texts, {"glostab", "dir", "out"}));
  EXPECT_BYTES("Can't open infile 'dir'.\r\n", platform.err);
}

// NODUP with a missing input prints once to each stream: the banner to standard output, then the
// message to standard error. console_writes records both streams in one list, so it shows their
// order and that neither print was split or held back.
TEST(Run, ConsoleOnADeviceWritesEachPrintAtOnceInCallOrder) {
  MemoryPlatform platform;
  platform.out_is_device = platform.err_is_device = true;
  EXPECT_EQ(1, run_copy(platform, nodup_texts, {"nodup", "missing", "o", "e"}));
  ASSERT_EQ(2u, platform.console_writes.size());
  EXPECT_BYTES("NODUP  start\x1B[>5h\r\n", platform.console_writes[0]);
  EXPECT_BYTES("Can't open infile 'missing'.\r\n", platform.console_writes[1]);
}

}  // namespace
}  // namespace dictprep
