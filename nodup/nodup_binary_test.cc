// The real executable, for what only the operating system shows: links,
// devices, a full disk.
#include <gtest/gtest.h>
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
using testkit::texts::filled;
using testkit::texts::nodup;
using testkit::texts::progress;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

const std::string input = "Apfel\tapple\r\nApfel\tpomme\r\nBirne\tpear\r\n";
const std::string start_banner = dos(nodup.start_banner);
// Standard output up to the end of the loop. The first line shows its key alone and each later
// line gives a progress line, so three lines make one key and two progress lines. These constants
// build on the ones above them and are set up in the order they stand, so that order must be kept.
const std::string loop_out =
    start_banner + dos(filled(texts::nodup_first_key, {"Apfel"}) + progress(nodup, "Apfel") + progress(nodup, "Birne"));
// The end banner is printed after the files are closed, so a run that fails in the close does not
// show it.
const std::string full_out = loop_out + dos(nodup.end_banner);
// The first "Apfel" line is announced together with the second, when its key is seen again.
const std::string duplicates =
    dos(filled(texts::nodup_duplicate, {"Apfel\tapple\n"}) + filled(texts::nodup_duplicate, {"Apfel\tpomme\n"}));

TEST(NodupBinary, FiltersRealFiles) {
  TempDir dir;
  dir.write("in", input);
  auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")});
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("Apfel\tapple\r\nBirne\tpear\r\n", dir.read("out"));
  EXPECT_BYTES("Apfel\tapple\r\nApfel\tpomme\r\n", dir.read("err"));
  EXPECT_BYTES(full_out, result.out);
  EXPECT_BYTES(duplicates, result.err);
}

TEST(NodupBinary, RefusesAnErrfileThatIsAnotherFileOfTheRun) {
  struct Case {
    const char* name;
    bool symbolic;
    const char* target;  // the file errfile refers to
  };
  for (const Case& c : {Case{.name = "hard link to outfile", .symbolic = false, .target = "out"},
                        Case{.name = "symbolic link to outfile", .symbolic = true, .target = "out"},
                        Case{.name = "hard link to infile", .symbolic = false, .target = "in"},
                        Case{.name = "symbolic link to infile", .symbolic = true, .target = "in"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in", input);
    // The file must exist before a hard link to it can be made, and its old text shows whether the
    // open of outfile has cut it.
    dir.write("out", "old out\r\n");
    int linked = c.symbolic ? symlink(dir.file(c.target).c_str(), dir.file("err").c_str())
                            : link(dir.file(c.target).c_str(), dir.file("err").c_str());
    // Without the link, "err" would be a new file of its own and there would be nothing to refuse.
    ASSERT_EQ(0, linked);
    auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")});
    EXPECT_EQ(exit_status::failure, result.status);
    // No key is shown, because nodup_main prints the first one only after all three files are
    // open.
    EXPECT_BYTES(start_banner, result.out);
    // One side is made a std::string because == on two char pointers would compare addresses.
    std::string target_role = c.target == std::string("in") ? "infile" : "outfile";
    EXPECT_BYTES(dos(failure(texts::cant_open_errfile, dir.file("err"),
                             texts::reasons::file_of_the_run(target_role, dir.file(c.target)))),
                 result.err);
    // Infile must stay whole even where errfile leads to it, so the refusal has to come before
    // errfile is cut to length zero. Outfile is opened before errfile and has lost its old text by
    // then.
    EXPECT_BYTES(input, dir.read("in"));
    EXPECT_BYTES("", dir.read("out"));
  }
}

TEST(NodupBinary, BothOutputsMayBeTheNullDevice) {
  TempDir dir;
  dir.write("in", input);
  // Both words name one device, and that is not refused the way a shared file is.
  auto result = run_process(NODUP_PATH, {dir.file("in"), "/dev/null", "/dev/null"});
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES(full_out, result.out);
  EXPECT_BYTES(duplicates, result.err);
}

TEST(NodupBinary, RunsWithTheConsoleOnTheNullDevice) {
  TempDir dir;
  dir.write("in", input);
  testkit::ProcessOptions options;
  options.out_file = "/dev/null";
  // result.out is not compared here, as standard output goes to the device.
  auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")}, options);
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("Apfel\tapple\r\nBirne\tpear\r\n", dir.read("out"));
  EXPECT_BYTES(duplicates, result.err);
}

TEST(NodupBinary, ReportsAFullDisk) {
  struct Case {
    const char* name;
    bool full_outfile;
    std::string err;
    std::string other;  // the output that is a real file
  };
  // The outfile is closed before the errfile; a full errfile leaves it whole,
  // and the errfile is still written out after a full outfile.
  for (const Case& c : {Case{.name = "errfile",
                             .full_outfile = false,
                             .err = duplicates + dos(failure(texts::cant_write_errfile, "/dev/full", texts::reasons::disk_full)),
                             .other = "Apfel\tapple\r\nBirne\tpear\r\n"},
                        Case{.name = "outfile",
                             .full_outfile = true,
                             .err = duplicates + dos(failure(texts::cant_write_outfile, "/dev/full", texts::reasons::disk_full)),
                             .other = "Apfel\tapple\r\nApfel\tpomme\r\n"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in", input);
    std::string other = dir.file("other");
    // Every write to /dev/full fails as on a full disk. The outputs are so short that the failure
    // shows only when the files are closed, after the loop, so all of loop_out is there but no end
    // banner.
    auto result = run_process(NODUP_PATH, c.full_outfile
                                              ? std::vector<std::string>{dir.file("in"), "/dev/full", other}
                                              : std::vector<std::string>{dir.file("in"), other, "/dev/full"});
    EXPECT_EQ(exit_status::failure, result.status);
    EXPECT_BYTES(loop_out, result.out);
    EXPECT_BYTES(c.err, result.err);
    EXPECT_BYTES(c.other, dir.read("other"));
  }
}

}  // namespace
}  // namespace dictprep
