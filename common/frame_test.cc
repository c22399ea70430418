/*
 * Runs small main routines on an in-memory platform and compares status, console bytes and file
 * contents afterwards. Tables of cases give the entry point, the words of the command line and the
 * text expected, and a new platform for each case keeps files and settings from carrying over. The
 * routines differ in when they open, close and print, so the banners show how far a run got.
 */
#include "frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "memory_platform.h"
#include "program_model.h"

// The frame's steps, run by small programs of the tests' own: COPY (a
// source and a target), MERGE (two sources, one target), SPLIT (a source and
// two targets, closed before the end banner) and FIRST (its banner before
// the argument check, its first line read before its target opens).
namespace dictprep {
namespace {

using testkit::dos;
using testkit::MemoryPlatform;
namespace exit_status = testkit::exit_status;

// The wording differs from role to role, so a message shows which role the frame used; SPLIT gives
// both outputs the target role, and there the file name tells them apart.
constexpr FileRole source{.argument = "source",
                          .open_failure = "Can't open source '%s'.\n", .io_failure = "Can't read source '%s'.\n"};
constexpr FileRole second_source{.argument = "second",
                                 .open_failure = "can't open second '%s'.\n",
                                 .io_failure = "Can't read second '%s'.\n"};
constexpr FileRole target{.argument = "target",
                          .open_failure = "can't open target '%s'.\n", .io_failure = "can't write target '%s'.\n"};

constexpr std::string_view copy_usage = " usage: COPY source target\n";
constexpr std::string_view merge_usage = " usage: MERGE source second target\n";
constexpr std::string_view split_usage = " usage: SPLIT source target target\n";
constexpr std::string_view first_usage = " usage: FIRST source target\n";

// No failure is handled here, because a failed read or write leaves by an exception that
// Frame::run catches. The line is written before the next read, which may end its validity.
void copy_lines(Frame& frame, InputFile& from, OutputFile& to) {
  PaddedLine line;
  while (frame.read_line(from, line)) frame.write(to, line);
}

// There is no close_files() here, so the target is still open at the end banner and its last bytes
// go out in end_run().
int copy_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.check_arg_count(3, copy_usage);
    InputFile& from = frame.open_input(1, source);
    OutputFile& to = frame.open_output(2, target);
    frame.print_out("COPY  start\n");
    copy_lines(frame, from, to);
    frame.print_out("COPY  end\n");
    return frame.end_run();
  });
}

int merge_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.check_arg_count(4, merge_usage);
    InputFile& first = frame.open_input(1, source);
    InputFile& second = frame.open_input(2, second_source);
    OutputFile& to = frame.open_output(3, target);
    copy_lines(frame, first, to);
    copy_lines(frame, second, to);
    return frame.end_run();
  });
}

int split_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.check_arg_count(4, split_usage);
    InputFile& from = frame.open_input(1, source);
    OutputFile& odd = frame.open_output(2, target);
    OutputFile& even = frame.open_output(3, target);
    frame.print_out("SPLIT  start\n");
    PaddedLine line;
    // The first line goes to odd: a, b, c gives a and c to argument 2 and b to argument 3.
    for (bool is_odd = true; frame.read_line(from, line); is_odd = !is_odd) frame.write(is_odd ? odd : even, line);
    // A failed close throws here, so the end banner is not printed.
    frame.close_files();
    frame.print_out("SPLIT  end\n");
    return frame.end_run();
  });
}

int first_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    // Printed ahead of the count check, so it shows on standard output even when the count is
    // wrong.
    frame.print_out("FIRST  start\n");
    frame.check_arg_count(3, first_usage);
    InputFile& from = frame.open_input(1, source);
    // An empty input ends the run here, before the target is opened. The line stays valid past the
    // open because nothing reads from the input again.
    PaddedLine first = frame.read_first_line(from);
    OutputFile& to = frame.open_output(2, target);
    frame.write(to, first);
    frame.print_out("FIRST  end\n");
    return frame.end_run();
  });
}

// The frame's count message for `words` words, then the program's usage line.
std::string wrong_count(int words, std::string_view usage) {
  // `words` counts the program's name too: {"copy", "in"} gives 2. The text comes from the
  // testkit, so a change to the frame's own constant alone makes the tests fail.
  return dos(testkit::texts::filled(testkit::texts::wrong_argument_count, {std::to_string(words)})) + dos(usage);
}

TEST(ArgumentCount, TooFewOrTooManyFailBeforeAnyFileIsTouched) {
  struct Case {
    int (*entry)(Platform&, int, char* const*);
    std::vector<std::string> words;
    std::string out, err;
  };
  // COPY needs 3 words and MERGE 4, so the cases fall short by one, exceed by two, and give the
  // program's name alone.
  const Case cases[] = {
      {.entry = copy_main, .words = {"copy", "in"}, .out = "", .err = wrong_count(2, copy_usage)},
      {.entry = copy_main, .words = {"copy", "in", "out", "x", "y"}, .out = "", .err = wrong_count(5, copy_usage)},
      {.entry = merge_main, .words = {"merge"}, .out = "", .err = wrong_count(1, merge_usage)},
      {.entry = first_main, .words = {"first"}, .out = "FIRST  start\r\n", .err = wrong_count(1, first_usage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " with " + std::to_string(c.words.size()) + " words");
    MemoryPlatform platform;
    platform.files["in"] = "keep\r\n";
    platform.files["out"] = "keep too\r\n";
    EXPECT_EQ(exit_status::wrong_argument_count, platform.run(c.entry, c.words));
    EXPECT_BYTES(c.out, platform.out);
    EXPECT_BYTES(c.err, platform.err);
    // An untouched target and a file count still at 2 show that no open cut or created a file.
    EXPECT_EQ("keep too\r\n", platform.files["out"]);
    EXPECT_EQ(2u, platform.files.size());
  }
}

TEST(OpenFailures, TheFirstFailingFileEndsTheRunWithItsMessage) {
  struct Case {
    int (*entry)(Platform&, int, char* const*);
    std::vector<std::string> words;
    std::string out, err;
    std::vector<std::string> created;
    std::vector<int> opened;  // the words of the command line the platform was asked to open
    std::string marked;       // the name in the message, marked with its word
  };
  // Files open in argument order, so `opened` ends with the word that failed; the empty input does
  // open, but yields no line. SPLIT's first target already exists when its second is refused.
  const Case cases[] = {
      {.entry = copy_main, .words = {"copy", "missing", "out"}, .out = "",
       .err = "Can't open source 'missing'.\r\n  no such file\r\n", .created = {}, .opened = {1}, .marked = "1=missing"},
      {.entry = copy_main, .words = {"copy", "in", "locked"}, .out = "",
       .err = "can't open target 'locked'.\r\n  permission denied\r\n", .created = {}, .opened = {1, 2},
       .marked = "2=locked"},
      {.entry = merge_main, .words = {"merge", "in", "missing", "out"}, .out = "",
       .err = "can't open second 'missing'.\r\n  no such file\r\n", .created = {}, .opened = {1, 2},
       .marked = "2=missing"},
      {.entry = merge_main, .words = {"merge", "in", "in", "locked"}, .out = "",
       .err = "can't open target 'locked'.\r\n  permission denied\r\n", .created = {}, .opened = {1, 2, 3},
       .marked = "3=locked"},
      {.entry = split_main, .words = {"split", "in", "out", "locked"}, .out = "",
       .err = "can't open target 'locked'.\r\n  permission denied\r\n", .created = {"out"}, .opened = {1, 2, 3},
       .marked = "3=locked"},
      {.entry = first_main, .words = {"first", "missing", "out"}, .out = "FIRST  start\r\n",
       .err = "Can't open source 'missing'.\r\n  no such file\r\n", .created = {}, .opened = {1}, .marked = "1=missing"},
      // No first line: the target is never opened.
      {.entry = first_main, .words = {"first", "empty", "out"}, .out = "FIRST  start\r\n",
       .err = "Can't read source 'empty'.\r\n  it holds no line\r\n", .created = {}, .opened = {1}, .marked = "1=empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    MemoryPlatform platform;
    platform.files["in"] = "line\r\n";
    platform.files["empty"] = "";
    platform.unwritable.insert("locked");
    platform.err_is_device = true;
    EXPECT_EQ(exit_status::failure, platform.run(c.entry, c.words));
    EXPECT_EQ(c.opened, platform.arguments_opened);
    EXPECT_EQ(std::vector<std::string>{c.marked}, platform.marked_file_names);
    EXPECT_BYTES(c.err, platform.err);
    EXPECT_BYTES(c.out, platform.out);
    // An output opened before the failure stays behind, empty.
    for (const std::string& name : c.created) EXPECT_EQ("", platform.files.at(name)) << name;
    // The 2 are "in" and "empty"; a refused or missing name must not have become a file.
    EXPECT_EQ(2 + c.created.size(), platform.files.size());
  }
}

TEST(OpenFailures, NoOutputMayCutAnInputOrAnotherOutput) {
  struct Case {
    int (*entry)(Platform&, int, char* const*);
    std::vector<std::string> words;
    std::string err;
  };
  // With "other link link", the matching id is the second in the list, so the reason says second
  // 'link' and not 'in'. With "in out link" it is the first, and the role is source.
  const Case cases[] = {
      // The reason names the file the output is, as its own argument gave it.
      {.entry = copy_main,
       .words = {"copy", "in", "in"},
       .err = "can't open target 'in'.\r\n  it is source 'in' of this run\r\n"},
      {.entry = copy_main,
       .words = {"copy", "in", "link"},
       .err = "can't open target 'link'.\r\n  it is source 'in' of this run\r\n"},
      {.entry = merge_main,
       .words = {"merge", "in", "other", "other"},
       .err = "can't open target 'other'.\r\n  it is second 'other' of this run\r\n"},
      {.entry = merge_main,
       .words = {"merge", "other", "link", "link"},
       .err = "can't open target 'link'.\r\n  it is second 'link' of this run\r\n"},
      {.entry = split_main,
       .words = {"split", "in", "out", "out"},
       .err = "can't open target 'out'.\r\n  it is target 'out' of this run\r\n"},
      {.entry = split_main,
       .words = {"split", "in", "out", "link"},
       .err = "can't open target 'link'.\r\n  it is source 'in' of this run\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    MemoryPlatform platform;
    platform.files["in"] = "line\r\n";
    platform.files["other"] = "other\r\n";
    platform.files["out"] = "old\r\n";
    // Another name for the same file: comparing names would not catch it, so the ids have to.
    platform.same_file_as["link"] = "in";
    EXPECT_EQ(exit_status::failure, platform.run(c.entry, c.words));
    EXPECT_BYTES(c.err, platform.err);
    // The file "out" is not compared, because the SPLIT cases open it as their first target before
    // the refusal.
    EXPECT_EQ("line\r\n", platform.files["in"]);
    EXPECT_EQ("other\r\n", platform.files["other"]);
  }
}

TEST(Run, TwoInputsMayBeTheSameFile) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\n";
  // Inputs are opened without the list of open ids, and each is read from its own start, so the
  // one line comes out twice.
  EXPECT_EQ(exit_status::success, platform.run(merge_main, {"merge", "in", "in", "out"}));
  EXPECT_EQ("a\r\na\r\n", platform.files["out"]);
}

TEST(Run, BannersFrameTheLoopAndTheStatusIsZero) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\nb";
  EXPECT_EQ(exit_status::success, platform.run(copy_main, {"copy", "in", "out"}));
  EXPECT_BYTES("COPY  start\r\nCOPY  end\r\n", platform.out);
  EXPECT_BYTES("", platform.err);
  EXPECT_BYTES("a\r\nb", platform.files["out"]);
}

TEST(Run, TheFirstLineReadIsTheInputsFirst) {
  MemoryPlatform platform;
  platform.files["in"] = "one\r\ntwo\r\n";
  EXPECT_EQ(exit_status::success, platform.run(first_main, {"first", "in", "out"}));
  EXPECT_BYTES("one\r\n", platform.files["out"]);
}

TEST(Run, AReadFailureIsReportedNotTakenForTheEnd) {
  MemoryPlatform platform;
  const std::string first = "first\r\n";
  platform.files["in"] = first + "second\r\n";
  // The fault comes after 7 bytes, right at the end of the first line, where it could pass for the
  // end of the input.
  platform.read_fails_after["in"] = first.size();
  EXPECT_EQ(exit_status::failure, platform.run(copy_main, {"copy", "in", "out"}));
  EXPECT_BYTES("Can't read source 'in'.\r\n  the device reported an error\r\n", platform.err);
  EXPECT_BYTES("COPY  start\r\n", platform.out) << "no end banner after a failure";
  // The line read before the fault is still written out, because end_run closes the outputs of a
  // failed run as well.
  EXPECT_BYTES(first, platform.files["out"]);
}

TEST(Run, AFullDiskIsReportedAndWhatWasWrittenStays) {
  constexpr std::size_t room_on_disk = 300000;  // less than one write-out of the writer
  constexpr std::size_t line_size = 1000, line_count = 1000;  // a megabyte, more than the room
  MemoryPlatform platform;
  std::string line(line_size, 'w');
  std::string input;
  // A line is 1002 bytes with its CR LF, so the input has 1,002,000.
  for (std::size_t i = 0; i < line_count; ++i) input += line + "\r\n";
  platform.files["in"] = input;
  platform.write_fails_after["out"] = room_on_disk;
  EXPECT_EQ(exit_status::failure, platform.run(copy_main, {"copy", "in", "out"}));
  EXPECT_BYTES("can't write target 'out'.\r\n  no space left on the disk\r\n", platform.err);
  // 300000 bytes are 299 whole lines (299 * 1002 = 299598) and 402 bytes of the next: what fitted
  // stays, cut in mid-line.
  EXPECT_EQ(input.substr(0, room_on_disk), platform.files["out"]);
}

TEST(Run, AFullDiskAtTheLastWriteOutStillFails) {
  MemoryPlatform platform;
  platform.files["in"] = "short\r\n";
  // The line has 7 bytes and 3 fit. It waits in the writer until end_run() closes the file, so the
  // end banner is out before the loss is found, and ok becomes failure.
  platform.write_fails_after["out"] = 3;
  EXPECT_EQ(exit_status::failure, platform.run(copy_main, {"copy", "in", "out"}));
  EXPECT_BYTES("can't write target 'out'.\r\n  no space left on the disk\r\n", platform.err);
  EXPECT_BYTES("COPY  start\r\nCOPY  end\r\n", platform.out);
}

TEST(Run, AnExplicitCloseThatFailsEndsBeforeTheEndBanner) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\nb\r\n";
  // The file gets "a" with its CR LF, 3 bytes, of which 1 fits; the loss shows when close_files()
  // writes out what the writer holds.
  platform.write_fails_after["one"] = 1;
  EXPECT_EQ(exit_status::failure, platform.run(split_main, {"split", "in", "one", "two"}));
  EXPECT_BYTES("can't write target 'one'.\r\n  no space left on the disk\r\n", platform.err);
  EXPECT_BYTES("SPLIT  start\r\n", platform.out);
}

TEST(Run, FilesAreClosedInArgumentOrder) {
  MemoryPlatform platform;
  platform.files["in"] = "a\r\nb\r\n";
  platform.write_fails_after["one"] = 1;
  // close_files() stops at "one"; end_run() then closes "two", whose loss prints nothing, since
  // the status is no longer ok.
  platform.write_fails_after["two"] = 1;
  EXPECT_EQ(exit_status::failure, platform.run(split_main, {"split", "in", "one", "two"}));
  EXPECT_BYTES("can't write target 'one'.\r\n  no space left on the disk\r\n", platform.err) << "the first failing close alone is reported";
}

// A console stream whose reader has gone (a closed pipe with SIGPIPE
// ignored, a full disk under a redirection) does not stop the run, but the
// run must not end as a success.
TEST(Run, ALostConsoleLeavesTheFilesWholeButIsNoSuccess) {
  // On a device the loss comes at the print, in a buffered stream as late as the flush in
  // end_run(); the status must be the same.
  for (bool device : {true, false}) {
    SCOPED_TRACE(device ? "a device" : "buffered");
    MemoryPlatform platform;
    platform.out_is_device = device;
    platform.files["in"] = "a\r\nb\r\nc\r\n";
    // The start banner has 14 bytes with its CR LF, so the stream fails in the middle of it.
    platform.out_fails_after = 5;
    EXPECT_EQ(exit_status::failure, platform.run(split_main, {"split", "in", "one", "two"}));
    EXPECT_BYTES("a\r\nc\r\n", platform.files["one"]);
    EXPECT_BYTES("b\r\n", platform.files["two"]);
    EXPECT_BYTES("", platform.err);
  }
}

TEST(Run, ADirectoryIsNoInput) {
  MemoryPlatform platform;
  platform.files["dir"] = "";
  platform.directories.insert("dir");
  EXPECT_EQ(exit_status::failure, platform.run(copy_main, {"copy", "dir", "out"}));
  EXPECT_BYTES("Can't open source 'dir'.\r\n  it is a folder\r\n", platform.err);
}

// A platform whose inputs fail for a cause the programs have no words for.
class UnknownCausePlatform : public MemoryPlatform {
 public:
  explicit UnknownCausePlatform(long system_code) : system_code_(system_code) {}
  // The result has no source, which is what Frame::open_input takes for a failure; the name is not
  // looked at.
  OpenedInput open_input(const FileName&) override {
    OpenedInput refused;
    refused.failure = {.cause = FailureCause::unknown, .system_code = system_code_};
    return refused;
  }

 private:
  long system_code_;
};

TEST(OpenFailures, ACauseWithoutWordsIsNamedByTheSystemsCode) {
  struct Case {
    long system_code;
    std::string reason;
  };
  // cause_text() is empty for both, so the code decides: nonzero is printed, and 0 means there is
  // no code to print.
  for (const Case& c : {Case{.system_code = 1234, .reason = "  system error 1234\r\n"},
                        Case{.system_code = 0, .reason = "  the system gave no reason\r\n"}}) {
    UnknownCausePlatform platform(c.system_code);
    EXPECT_EQ(exit_status::failure, platform.run(copy_main, {"copy", "in", "out"}));
    EXPECT_BYTES("Can't open source 'in'.\r\n" + c.reason, platform.err);
  }
}

TEST(Run, ConsoleOnADeviceWritesEachPrintAtOnceInCallOrder) {
  MemoryPlatform platform;
  platform.out_is_device = platform.err_is_device = true;
  EXPECT_EQ(exit_status::failure, platform.run(first_main, {"first", "missing", "o"}));
  // ASSERT rather than EXPECT, because the lines below index the vector. Three prints make three
  // writes: the banner on standard output, then message and reason on standard error, each whole
  // with its CR LF.
  ASSERT_EQ(3u, platform.console_writes.size());
  EXPECT_BYTES("FIRST  start\r\n", platform.console_writes[0]);
  EXPECT_BYTES("Can't open source 'missing'.\r\n", platform.console_writes[1]);
  EXPECT_BYTES("  no such file\r\n", platform.console_writes[2]);
}

}  // namespace
}  // namespace dictprep
