// The real executables, for what only the operating system shows: links,
// directories, devices, a full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "expected_texts.h"
#include "child_process.h"

namespace dictprep {
namespace {

using expected::progress;
using testing::dos;
using testing::run_process;
using testing::TempDir;

const std::string heads = "Hund\r\nKatze\r\n";
const std::string glosses = "(m.)\x8C\xA2\r\n(f.)\x94\x4C\r\n";
const std::string pairs = "Hund\r\n(m.)\x8C\xA2\r\nKatze\r\n(f.)\x94\x4C\r\n";
const std::string pairup_loop = dos(expected::pairup_start + progress("Hund\n") + progress("Katze\n"));
const std::string unpair_loop = dos(expected::unpair_start + progress("Hund\n") + progress("Katze\n"));

// `name` in `dir` becomes another name of the file `target`.
void link_to(const TempDir& dir, const std::string& target, const std::string& name, bool symbolic) {
  int linked = symbolic ? symlink(dir.file(target).c_str(), dir.file(name).c_str())
                        : link(dir.file(target).c_str(), dir.file(name).c_str());
  ASSERT_EQ(0, linked) << name << " -> " << target;
}

TEST(PairtoolsBinary, PairupAndUnpairRunOnRealFiles) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  auto paired = run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), dir.file("pairs")});
  EXPECT_EQ(0, paired.status);
  EXPECT_BYTES(pairs, dir.read("pairs"));
  EXPECT_BYTES(pairup_loop + dos(expected::pairup_end), paired.out);
  EXPECT_BYTES("", paired.err);

  auto split = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), dir.file("even")});
  EXPECT_EQ(0, split.status);
  EXPECT_BYTES(heads, dir.read("odd"));
  EXPECT_BYTES(glosses, dir.read("even"));
  EXPECT_BYTES(unpair_loop + dos(expected::unpair_end), split.out);
  EXPECT_BYTES("", split.err);
}

TEST(PairtoolsBinary, PairupTakesOneFileAsBothInputsUnderAnyName) {
  for (const char* other_name : {"words", "hard", "soft"}) {
    SCOPED_TRACE(other_name);
    TempDir dir;
    dir.write("words", "x\r\ny\r\n");
    link_to(dir, "words", "hard", false);
    link_to(dir, "words", "soft", true);
    auto result = run_process(PAIRUP_PATH, {dir.file("words"), dir.file(other_name), dir.file("out")});
    EXPECT_EQ(0, result.status);
    EXPECT_BYTES("x\r\nx\r\ny\r\ny\r\n", dir.read("out"));
    EXPECT_BYTES("x\r\ny\r\n", dir.read("words"));
  }
}

// An output named as another file of the run, also through a link, is
// refused before it is cut; the outputs opened before it stay created.
TEST(PairtoolsBinary, NoOutputIsAnInputOrTheOtherOutput) {
  struct Case {
    const char* name;
    const char* program;
    const char* target;  // the file the refused output refers to
    bool symbolic;
    int refused;  // its argument number
  };
  const Case cases[] = {
      {"pairup outfile, hard link to infile1", PAIRUP_PATH, "in1", false, 3},
      {"pairup outfile, symbolic link to infile1", PAIRUP_PATH, "in1", true, 3},
      {"pairup outfile, hard link to infile2", PAIRUP_PATH, "in2", false, 3},
      {"pairup outfile, symbolic link to infile2", PAIRUP_PATH, "in2", true, 3},
      {"unpair outfile1, hard link to infile", UNPAIR_PATH, "in1", false, 2},
      {"unpair outfile1, symbolic link to infile", UNPAIR_PATH, "in1", true, 2},
      {"unpair outfile2, hard link to infile", UNPAIR_PATH, "in1", false, 3},
      {"unpair outfile2, symbolic link to infile", UNPAIR_PATH, "in1", true, 3},
      {"unpair outfile2, hard link to outfile1", UNPAIR_PATH, "out2", false, 3},
      {"unpair outfile2, symbolic link to outfile1", UNPAIR_PATH, "out2", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in1", pairs);
    dir.write("in2", glosses);
    dir.write("out2", "old");
    link_to(dir, c.target, "link", c.symbolic);
    bool is_pairup = std::string(c.program) == PAIRUP_PATH;
    std::vector<std::string> args{dir.file("in1"), dir.file(is_pairup ? "in2" : "out2"), dir.file("out3")};
    args[static_cast<std::size_t>(c.refused - 1)] = dir.file("link");
    auto result = run_process(c.program, args);
    EXPECT_EQ(1, result.status);
    EXPECT_BYTES("", result.out);
    EXPECT_BYTES(std::string("can't open outfile '") + dir.file("link") + "'.\r\n", result.err);
    EXPECT_BYTES(pairs, dir.read("in1"));
    EXPECT_BYTES(glosses, dir.read("in2"));
    // UNPAIR's outfile1 was cut before outfile2 was refused.
    EXPECT_BYTES(!is_pairup && c.refused == 3 ? "" : "old", dir.read("out2"));
    EXPECT_FALSE(dir.exists("out3"));
  }
}

TEST(PairtoolsBinary, UnpairLeavesOutfile1EmptyWhenOutfile2DoesNotOpen) {
  TempDir dir;
  dir.write("pairs", pairs);
  dir.write("odd", "old");
  std::string even = dir.file("missing/even");
  auto result = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), even});
  EXPECT_EQ(1, result.status);
  EXPECT_BYTES("", result.out);
  EXPECT_BYTES("can't open outfile '" + even + "'.\r\n", result.err);
  EXPECT_BYTES("", dir.read("odd"));
}

TEST(PairtoolsBinary, ADirectoryIsNoInput) {
  TempDir dir;
  dir.write("pairs", pairs);
  ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
  auto paired = run_process(PAIRUP_PATH, {dir.file("pairs"), dir.file("folder"), dir.file("out")});
  EXPECT_EQ(1, paired.status);
  EXPECT_BYTES("can't open infile2 '" + dir.file("folder") + "'.\r\n", paired.err);
  auto split = run_process(UNPAIR_PATH, {dir.file("folder"), dir.file("odd"), dir.file("even")});
  EXPECT_EQ(1, split.status);
  EXPECT_BYTES("Can't open infile '" + dir.file("folder") + "'.\r\n", split.err);
  EXPECT_FALSE(dir.exists("out") || dir.exists("odd") || dir.exists("even"));
}

TEST(PairtoolsBinary, AFullDiskIsReported) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  dir.write("pairs", pairs);
  auto paired = run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), "/dev/full"});
  EXPECT_EQ(1, paired.status);
  EXPECT_BYTES(pairup_loop, paired.out);
  EXPECT_BYTES("can't write outfile '/dev/full'.\r\n", paired.err);

  // outfile1 is closed first; outfile2 is still written out after it failed.
  auto odd_full = run_process(UNPAIR_PATH, {dir.file("pairs"), "/dev/full", dir.file("even")});
  EXPECT_EQ(1, odd_full.status);
  EXPECT_BYTES(unpair_loop, odd_full.out);
  EXPECT_BYTES("can't write outfile '/dev/full'.\r\n", odd_full.err);
  EXPECT_BYTES(glosses, dir.read("even"));

  auto even_full = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), "/dev/full"});
  EXPECT_EQ(1, even_full.status);
  EXPECT_BYTES("can't write outfile '/dev/full'.\r\n", even_full.err);
  EXPECT_BYTES(heads, dir.read("odd"));
}

TEST(PairtoolsBinary, DevicesAreNoFilesOfTheRun) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  dir.write("pairs", pairs);
  testing::ProcessOptions console_on_null;
  console_on_null.out_file = "/dev/null";
  auto paired =
      run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), dir.file("out")}, console_on_null);
  EXPECT_EQ(0, paired.status);
  EXPECT_BYTES(pairs, dir.read("out"));

  auto split = run_process(UNPAIR_PATH, {dir.file("pairs"), "/dev/null", "/dev/null"});
  EXPECT_EQ(0, split.status);
  EXPECT_BYTES(unpair_loop + dos(expected::unpair_end), split.out);
  EXPECT_BYTES("", split.err);
}

}  // namespace
}  // namespace dictprep

namespace dictprep {
namespace {

TEST(PairtoolsBinary, ClosedStandardStreamsNeverReceiveTheFiles) {
  // With standard input and output closed, infile and outfile1 would get
  // descriptors 0 and 1, and the progress lines would end up in outfile1.
  TempDir dir;
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "Hund\r\n(m.)\x8C\xA2\r\n";
  dir.write("pairs", input);
  auto result = run_process("/bin/sh", {"-c", "exec \"$0\" \"$@\" <&- >&-", UNPAIR_PATH, dir.file("pairs"),
                                        dir.file("heads"), dir.file("glosses")});
  EXPECT_EQ(0, result.status);
  std::string heads_expected, glosses_expected;
  for (int i = 0; i < 20000; ++i) {
    heads_expected += "Hund\r\n";
    glosses_expected += "(m.)\x8C\xA2\r\n";
  }
  std::string headwords = dir.read("heads");
  EXPECT_EQ(std::string::npos, headwords.find('\x1B')) << "a progress line in outfile1";
  EXPECT_TRUE(headwords == heads_expected);
  EXPECT_TRUE(dir.read("glosses") == glosses_expected);
}

}  // namespace
}  // namespace dictprep
