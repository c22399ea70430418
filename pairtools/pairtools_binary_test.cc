// The real executables, for what only the operating system shows: links,
// directories, devices, a full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"

namespace dictprep {
namespace {

using testkit::dos;
using testkit::run_process;
using testkit::TempDir;
using testkit::texts::failure;
using testkit::texts::pairup;
using testkit::texts::progress;
using testkit::texts::unpair;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// The three texts are one fixture for both directions: the lines of heads and glosses in turn make
// pairs, and splitting pairs gives the two back. A change to one needs the matching change in the
// others. They hold the bytes as on disk, CR LF included.
const std::string heads = "Hund\r\nKatze\r\n";
const std::string glosses = "(m.)\x8C\xA2\r\n(f.)\x94\x4C\r\n";
const std::string pairs = "Hund\r\n(m.)\x8C\xA2\r\nKatze\r\n(f.)\x94\x4C\r\n";
// The console up to the last progress line, kept apart from the end banner because a run that
// fails while closing its outputs shows the first and not the second.
const std::string pairup_loop =
    dos(std::string(pairup.start_banner) + progress(pairup, "Hund\n") + progress(pairup, "Katze\n"));
const std::string unpair_loop =
    dos(std::string(unpair.start_banner) + progress(unpair, "Hund\n") + progress(unpair, "Katze\n"));
const std::string pairup_end = dos(pairup.end_banner);
const std::string unpair_end = dos(unpair.end_banner);

// One text serves both programs, since the message names the path and not which of the outputs it
// was.
const std::string full_disk = dos(failure(texts::cant_write_outfile, "/dev/full", texts::reasons::disk_full));

// `name` in `dir` becomes another name of the file `target`.
void link_to(const TempDir& dir, const std::string& target, const std::string& name, bool symbolic) {
  // A symbolic link stores a path that leads to the target, while a hard link is an equal
  // directory entry with no path to follow. Only the identity of the opened file, not its name,
  // shows both to be the target.
  int linked = symbolic ? symlink(dir.file(target).c_str(), dir.file(name).c_str())
                        : link(dir.file(target).c_str(), dir.file(name).c_str());
  // ASSERT_EQ returns from this helper alone, which must be void for it; the calling test is
  // marked failed but runs on.
  ASSERT_EQ(0, linked) << name << " -> " << target;
}

TEST(PairtoolsBinary, PairupAndUnpairRunOnRealFiles) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  auto paired = run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), dir.file("pairs")});
  EXPECT_EQ(exit_status::success, paired.status);
  EXPECT_BYTES(pairs, dir.read("pairs"));
  EXPECT_BYTES(pairup_loop + pairup_end, paired.out);
  EXPECT_BYTES("", paired.err);

  // UNPAIR reads the very file PAIRUP has just written, so the two runs together must give back
  // the bytes of heads and glosses.
  auto split = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), dir.file("even")});
  EXPECT_EQ(exit_status::success, split.status);
  EXPECT_BYTES(heads, dir.read("odd"));
  EXPECT_BYTES(glosses, dir.read("even"));
  EXPECT_BYTES(unpair_loop + unpair_end, split.out);
  EXPECT_BYTES("", split.err);
}

// Both inputs are one file, named the same or reached through a link, and each needs its own
// reading position. With a shared one, x would be paired with y and outfile would equal words
// instead of holding each line twice.
TEST(PairtoolsBinary, PairupTakesOneFileAsBothInputsUnderAnyName) {
  for (const char* other_name : {"words", "hard", "soft"}) {
    SCOPED_TRACE(other_name);
    TempDir dir;
    dir.write("words", "x\r\ny\r\n");
    link_to(dir, "words", "hard", false);
    link_to(dir, "words", "soft", true);
    auto result = run_process(PAIRUP_PATH, {dir.file("words"), dir.file(other_name), dir.file("out")});
    EXPECT_EQ(exit_status::success, result.status);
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
    const char* target_role;  // its argument, as the usage line calls it
    bool symbolic;
    // Counted from 1 as on the command line, so the link replaces args[refused - 1].
    int refused;  // its argument number
  };
  const Case cases[] = {
      {.name = "pairup outfile, hard link to infile1", .program = PAIRUP_PATH, .target = "in1", .target_role = "infile1",
       .symbolic = false, .refused = 3},
      {.name = "pairup outfile, symbolic link to infile1", .program = PAIRUP_PATH, .target = "in1", .target_role = "infile1",
       .symbolic = true, .refused = 3},
      {.name = "pairup outfile, hard link to infile2", .program = PAIRUP_PATH, .target = "in2", .target_role = "infile2",
       .symbolic = false, .refused = 3},
      {.name = "pairup outfile, symbolic link to infile2", .program = PAIRUP_PATH, .target = "in2", .target_role = "infile2",
       .symbolic = true, .refused = 3},
      {.name = "unpair outfile1, hard link to infile", .program = UNPAIR_PATH, .target = "in1", .target_role = "infile",
       .symbolic = false, .refused = 2},
      {.name = "unpair outfile1, symbolic link to infile", .program = UNPAIR_PATH, .target = "in1", .target_role = "infile",
       .symbolic = true, .refused = 2},
      {.name = "unpair outfile2, hard link to infile", .program = UNPAIR_PATH, .target = "in1", .target_role = "infile",
       .symbolic = false, .refused = 3},
      {.name = "unpair outfile2, symbolic link to infile", .program = UNPAIR_PATH, .target = "in1", .target_role = "infile",
       .symbolic = true, .refused = 3},
      {.name = "unpair outfile2, hard link to outfile1", .program = UNPAIR_PATH, .target = "out2", .target_role = "outfile1",
       .symbolic = false, .refused = 3},
      {.name = "unpair outfile2, symbolic link to outfile1", .program = UNPAIR_PATH, .target = "out2", .target_role = "outfile1",
       .symbolic = true, .refused = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in1", pairs);
    dir.write("in2", glosses);
    // The old content tells a file that was cut from one that was left alone.
    dir.write("out2", "old");
    link_to(dir, c.target, "link", c.symbolic);
    // The std::string makes this a comparison of the text; two char pointers would be compared as
    // addresses.
    bool is_pairup = std::string(c.program) == PAIRUP_PATH;
    // The arguments of a run that would succeed, before one is replaced by the link. For the hard
    // link to outfile1, refused is 3 and the target is out2, which gives in1, out2, link: both
    // outputs are then the same file. With refused 2, UNPAIR gets in1, link, out3.
    std::vector<std::string> args{dir.file("in1"), dir.file(is_pairup ? "in2" : "out2"), dir.file("out3")};
    args[static_cast<std::size_t>(c.refused - 1)] = dir.file("link");
    auto result = run_process(c.program, args);
    EXPECT_EQ(exit_status::failure, result.status);
    // Even the start banner is missing, because it is printed only after all files are open.
    EXPECT_BYTES("", result.out);
    EXPECT_BYTES(dos(failure(texts::cant_open_outfile, dir.file("link"),
                             texts::reasons::file_of_the_run(c.target_role, dir.file(c.target)))),
                 result.err);
    // Where the link leads to an input, opening it with truncation would have emptied that input,
    // so whole inputs prove that the refusal came first.
    EXPECT_BYTES(pairs, dir.read("in1"));
    EXPECT_BYTES(glosses, dir.read("in2"));
    // UNPAIR's outfile1 was cut before outfile2 was refused.
    EXPECT_BYTES(!is_pairup && c.refused == 3 ? "" : "old", dir.read("out2"));
    // Either the link took the place of out3, or outfile1 was refused and the run ended before
    // outfile2 was opened.
    EXPECT_FALSE(dir.exists("out3"));
  }
}

// The outputs are opened in argument order, so outfile1 has already lost its old content when the
// open of outfile2 fails. The folder "missing" is never made, which is what makes that open fail.
TEST(PairtoolsBinary, UnpairLeavesOutfile1EmptyWhenOutfile2DoesNotOpen) {
  TempDir dir;
  dir.write("pairs", pairs);
  dir.write("odd", "old");
  std::string even = dir.file("missing/even");
  auto result = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), even});
  EXPECT_EQ(exit_status::failure, result.status);
  EXPECT_BYTES("", result.out);
  EXPECT_BYTES(dos(failure(texts::cant_open_outfile, even, texts::reasons::no_such_folder)), result.err);
  EXPECT_BYTES("", dir.read("odd"));
}

// POSIX lets a directory be opened for reading and fails only the read. The expected message is
// nevertheless that of a failed open, so the programs have to notice the directory before they
// read.
TEST(PairtoolsBinary, ADirectoryIsNoInput) {
  TempDir dir;
  dir.write("pairs", pairs);
  ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
  auto paired = run_process(PAIRUP_PATH, {dir.file("pairs"), dir.file("folder"), dir.file("out")});
  EXPECT_EQ(exit_status::failure, paired.status);
  EXPECT_BYTES(dos(failure(texts::cant_open_infile2, dir.file("folder"), texts::reasons::is_a_folder)), paired.err);
  auto split = run_process(UNPAIR_PATH, {dir.file("folder"), dir.file("odd"), dir.file("even")});
  EXPECT_EQ(exit_status::failure, split.status);
  EXPECT_BYTES(dos(failure(texts::cant_open_infile, dir.file("folder"), texts::reasons::is_a_folder)), split.err);
  // The inputs are opened before any output, so a refused input leaves no new file behind.
  EXPECT_FALSE(dir.exists("out") || dir.exists("odd") || dir.exists("even"));
}

// /dev/full opens normally and fails each write with "no space left". These outputs are small
// enough to be written out only at closing, so both progress lines appear before the failure and
// just the end banner is missing.
TEST(PairtoolsBinary, AFullDiskIsReported) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  dir.write("pairs", pairs);
  auto paired = run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), "/dev/full"});
  EXPECT_EQ(exit_status::failure, paired.status);
  EXPECT_BYTES(pairup_loop, paired.out);
  EXPECT_BYTES(full_disk, paired.err);

  // outfile1 is closed first; outfile2 is still written out after it failed.
  auto odd_full = run_process(UNPAIR_PATH, {dir.file("pairs"), "/dev/full", dir.file("even")});
  EXPECT_EQ(exit_status::failure, odd_full.status);
  EXPECT_BYTES(unpair_loop, odd_full.out);
  EXPECT_BYTES(full_disk, odd_full.err);
  EXPECT_BYTES(glosses, dir.read("even"));

  // The mirror case: outfile1 is already complete on disk when closing outfile2 fails.
  auto even_full = run_process(UNPAIR_PATH, {dir.file("pairs"), dir.file("odd"), "/dev/full"});
  EXPECT_EQ(exit_status::failure, even_full.status);
  EXPECT_BYTES(full_disk, even_full.err);
  EXPECT_BYTES(heads, dir.read("odd"));
}

TEST(PairtoolsBinary, DevicesAreNoFilesOfTheRun) {
  TempDir dir;
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  dir.write("pairs", pairs);
  testkit::ProcessOptions console_on_null;
  console_on_null.out_file = "/dev/null";
  auto paired =
      run_process(PAIRUP_PATH, {dir.file("heads"), dir.file("glosses"), dir.file("out")}, console_on_null);
  EXPECT_EQ(exit_status::success, paired.status);
  EXPECT_BYTES(pairs, dir.read("out"));

  // Both outputs are the same device here. For a regular file that would be refused as the other
  // output, but a device holds no content that one output could destroy in the other.
  auto split = run_process(UNPAIR_PATH, {dir.file("pairs"), "/dev/null", "/dev/null"});
  EXPECT_EQ(exit_status::success, split.status);
  EXPECT_BYTES(unpair_loop + unpair_end, split.out);
  EXPECT_BYTES("", split.err);
}

TEST(PairtoolsBinary, ClosedStandardStreamsNeverReceiveTheFiles) {
  // With standard input and output closed, infile and outfile1 would get
  // descriptors 0 and 1, and the progress lines would end up in outfile1.
  constexpr int pair_count = 20000;  // progress lines enough to fill more than a pipe
  TempDir dir;
  std::string input;
  for (int i = 0; i < pair_count; ++i) input += "Hund\r\n(m.)\x8C\xA2\r\n";
  dir.write("pairs", input);
  // The shell takes the argument after the script as $0 and the rest as "$@". The redirections
  // close descriptors 0 and 1, and exec puts UNPAIR in the shell's place, so the status is
  // UNPAIR's own.
  auto result = run_process("/bin/sh", {"-c", "exec \"$0\" \"$@\" <&- >&-", UNPAIR_PATH, dir.file("pairs"),
                                        dir.file("heads"), dir.file("glosses")});
  EXPECT_EQ(exit_status::success, result.status);
  std::string heads_expected, glosses_expected;
  for (int i = 0; i < pair_count; ++i) {
    heads_expected += "Hund\r\n";
    glosses_expected += "(m.)\x8C\xA2\r\n";
  }
  std::string headwords = dir.read("heads");
  // Each progress line starts with an escape byte and the input has none, so a single one found
  // here must come from the console output.
  EXPECT_EQ(std::string::npos, headwords.find('\x1B')) << "a progress line in outfile1";
  // A plain comparison reports a mismatch as false, without printing 120,000 bytes.
  EXPECT_TRUE(headwords == heads_expected);
  EXPECT_TRUE(dir.read("glosses") == glosses_expected);
}

}  // namespace
}  // namespace dictprep
