// The real KEYSORT, for what only the operating system shows: real files,
// links to its input, devices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"

namespace dictprep {
namespace {

using testkit::run_process;
using testkit::TempDir;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// Runs the real KEYSORT on files in a temporary directory and checks the output file, both console
// streams and the exit status. The tests share one input and cover a plain sort, an output name
// that links to the input, and a device that is always full.
const std::string input = "eu\t\tS\tx\r\nbank\t\tf\ty\r\nEU\t\tS\tz\r\neu\t\tS\tw\r\n\x1A" "after the end\r\n";
// Keys sort by byte value: E (45) before b (62) before e (65). The two eu lines keep their input
// order, x before w, and nothing from the 1A byte on is taken over.
const std::string sorted = "EU\t\tS\tz\r\nbank\t\tf\ty\r\neu\t\tS\tx\r\neu\t\tS\tw\r\n";
const std::string banners = "KEYSORT  start\r\nKEYSORT  end\r\n";

TEST(KeysortBinary, SortsARealFile) {
  TempDir dir;
  dir.write("in", input);
  auto result = run_process(KEYSORT_PATH, {dir.file("in"), dir.file("out")});
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES(sorted, dir.read("out"));
  EXPECT_BYTES(banners, result.out);
  EXPECT_BYTES("", result.err);
}

TEST(KeysortBinary, NeverCutsItsInput) {
  // A hard link is a second name for the same file, so comparing or resolving paths would not
  // reveal it.
  for (bool symbolic : {false, true}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    TempDir dir;
    dir.write("in", input);
    int linked = symbolic ? symlink(dir.file("in").c_str(), dir.file("out").c_str())
                          : link(dir.file("in").c_str(), dir.file("out").c_str());
    ASSERT_EQ(0, linked);
    auto result = run_process(KEYSORT_PATH, {dir.file("in"), dir.file("out")});
    EXPECT_EQ(exit_status::failure, result.status);
    EXPECT_BYTES(testkit::dos(texts::failure(texts::cant_open_outfile, dir.file("out"),
                                                     texts::reasons::file_of_the_run("infile", dir.file("in")))), result.err);
    // Opening the output cuts it to length zero, which through either link would empty the input
    // before it is read.
    EXPECT_BYTES(input, dir.read("in"));
  }
}

TEST(KeysortBinary, ReportsAFullDisk) {
  TempDir dir;
  dir.write("in", input);
  auto result = run_process(KEYSORT_PATH, {dir.file("in"), "/dev/full"});
  EXPECT_EQ(exit_status::failure, result.status);
  // The end banner is missing because keysort_main prints it only after the files are closed.
  EXPECT_BYTES("KEYSORT  start\r\n", result.out);
  EXPECT_BYTES(testkit::dos(texts::failure(texts::cant_write_outfile, "/dev/full", texts::reasons::disk_full)), result.err);
}

}  // namespace
}  // namespace dictprep
