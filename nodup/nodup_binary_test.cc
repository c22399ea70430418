// The real executable, for what only the operating system shows: links,
// devices, a full disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "child_process.h"

namespace dictprep {
namespace {

using testing::run_process;
using testing::TempDir;

const std::string input = "Apfel\tapple\r\nApfel\tpomme\r\nBirne\tpear\r\n";
const std::string start_banner = "NODUP  start\x1B[>5h\r\n";
const std::string loop_out =
    start_banner +
    "Apfel\r\n"
    "\x1BMApfel                              \r\n"
    "\x1BMBirne                              \r\n";
const std::string full_out = loop_out + "NODUP  end                         \x1B[>5l\r\n";
const std::string duplicates =
    "\x8F\x64\x95\xA1" "DATA=Apfel\tapple\r\n"
    "\x8F\x64\x95\xA1" "DATA=Apfel\tpomme\r\n";

TEST(NodupBinary, FiltersRealFiles) {
  TempDir dir;
  dir.write("in", input);
  auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")});
  EXPECT_EQ(0, result.status);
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
  for (const Case& c : {Case{"hard link to outfile", false, "out"},
                        Case{"symbolic link to outfile", true, "out"},
                        Case{"hard link to infile", false, "in"},
                        Case{"symbolic link to infile", true, "in"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in", input);
    dir.write("out", "old out\r\n");
    int linked = c.symbolic ? symlink(dir.file(c.target).c_str(), dir.file("err").c_str())
                            : link(dir.file(c.target).c_str(), dir.file("err").c_str());
    ASSERT_EQ(0, linked);
    auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")});
    EXPECT_EQ(1, result.status);
    EXPECT_BYTES(start_banner, result.out);
    EXPECT_BYTES("can't open errfile '" + dir.file("err") + "'.\r\n", result.err);
    EXPECT_BYTES(input, dir.read("in"));
    EXPECT_BYTES("", dir.read("out"));
  }
}

TEST(NodupBinary, BothOutputsMayBeTheNullDevice) {
  TempDir dir;
  dir.write("in", input);
  auto result = run_process(NODUP_PATH, {dir.file("in"), "/dev/null", "/dev/null"});
  EXPECT_EQ(0, result.status);
  EXPECT_BYTES(full_out, result.out);
  EXPECT_BYTES(duplicates, result.err);
}

TEST(NodupBinary, RunsWithTheConsoleOnTheNullDevice) {
  TempDir dir;
  dir.write("in", input);
  testing::ProcessOptions options;
  options.out_file = "/dev/null";
  auto result = run_process(NODUP_PATH, {dir.file("in"), dir.file("out"), dir.file("err")}, options);
  EXPECT_EQ(0, result.status);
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
  for (const Case& c : {Case{"errfile", false, duplicates + "can't write errfile '/dev/full'.\r\n",
                             "Apfel\tapple\r\nBirne\tpear\r\n"},
                        Case{"outfile", true, duplicates + "can't write outfile '/dev/full'.\r\n",
                             "Apfel\tapple\r\nApfel\tpomme\r\n"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in", input);
    std::string other = dir.file("other");
    auto result = run_process(NODUP_PATH, c.full_outfile
                                              ? std::vector<std::string>{dir.file("in"), "/dev/full", other}
                                              : std::vector<std::string>{dir.file("in"), other, "/dev/full"});
    EXPECT_EQ(1, result.status);
    EXPECT_BYTES(loop_out, result.out);
    EXPECT_BYTES(c.err, result.err);
    EXPECT_BYTES(c.other, dir.read("other"));
  }
}

}  // namespace
}  // namespace dictprep
