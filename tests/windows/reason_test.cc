// The reason line after a failure message, and the answers to --help and
// --version, on every Windows program beside the Linux one: the same
// words for the same cause, from each platform's own error codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "side_by_side.h"
#include "text_mode.h"

namespace dictprep::windows {
namespace {

namespace reasons = testkit::texts::reasons;
namespace texts = testkit::texts;
using testkit::dos;

const std::string pairs = "Hund\r\n(m.)dog\r\n";

// Indexes into `programs()`, so the order must match that table: `glostab` is 0 and `unpair` is 5.
// A program inserted there without a name here would make rows run the wrong one.
enum Which { glostab, umlswap3, umlswap2, nodup, pairup, unpair };

// One fault with everything a run must show for it. The texts are compared whole, so a row states
// the complete standard output and standard error, not just the reason.
struct ReasonRow {
  const char* fault;
  Which program;
  Invocation run;
  std::string out;  // memory form
  std::string err;  // memory form: the message and its reason line
  int status;
};

// Keeps the rows short; the message, the name as typed and the reason go unchanged to
// `texts::failure`.
std::string failed(std::string_view message, std::string_view name, std::string_view reason) {
  return texts::failure(message, name, reason);
}

TEST(Reasons, TheWindowsProgramsGiveTheSameReasons) {
  const std::string nodup_banner(texts::nodup.start_banner);
  // What stands in `out` tells how far a run gets before it fails. The NODUP rows expect its start
  // banner even when a file is refused, while the other refused files leave standard output empty.
  // The full disk is noticed last: that row expects the start banner, the progress for "hund" and
  // the end banner, and still status 1.
  const ReasonRow rows[] = {
      {.fault = "a missing infile",
       .program = glostab,
       .run = {.args = {"missing", "out"}},
       .out = "",
       .err = failed(texts::cant_open_infile, "missing", reasons::no_such_file),
       .status = 1},
      {.fault = "an infile that is a folder",
       .program = umlswap2,
       .run = {.args = {"folder", "out"}, .folders = {"folder"}},
       .out = "",
       .err = failed(texts::cant_open_infile, "folder", reasons::is_a_folder),
       .status = 1},
      {.fault = "an outfile that is a folder",
       .program = glostab,
       .run = {.args = {"in", "folder"}, .files = {{"in", pairs}}, .folders = {"folder"}},
       .out = "",
       .err = failed(texts::cant_open_outfile, "folder", reasons::is_a_folder),
       .status = 1},
      {.fault = "an outfile in a folder that does not exist",
       .program = pairup,
       .run = {.args = {"in", "in", "no/such/out"}, .files = {{"in", pairs}}},
       .out = "",
       .err = failed(texts::cant_open_outfile, "no/such/out", reasons::no_such_folder),
       .status = 1},
      {.fault = "outfile1 that is the infile",
       .program = unpair,
       .run = {.args = {"in", "in", "even"}, .files = {{"in", pairs}}},
       .out = "",
       .err = failed(texts::cant_open_outfile, "in", reasons::file_of_the_run("infile", "in")),
       .status = 1},
      {.fault = "outfile2 that is outfile1",
       .program = unpair,
       .run = {.args = {"in", "odd", "odd"}, .files = {{"in", pairs}}},
       .out = "",
       .err = failed(texts::cant_open_outfile, "odd", reasons::file_of_the_run("outfile1", "odd")),
       .status = 1},
      {.fault = "an errfile that is the infile",
       .program = nodup,
       .run = {.args = {"in", "out", "in"}, .files = {{"in", pairs}}},
       .out = nodup_banner,
       .err = failed(texts::cant_open_errfile, "in", reasons::file_of_the_run("infile", "in")),
       .status = 1},
      {.fault = "an empty infile",
       .program = nodup,
       .run = {.args = {"in", "out", "err"}, .files = {{"in", ""}}},
       .out = nodup_banner,
       .err = failed(texts::cant_read_infile, "in", reasons::holds_no_line),
       .status = 1},
      {.fault = "a full disk",
       .program = glostab,
       .run = {.args = {"in", "/dev/full"}, .files = {{"in", pairs}}},
       .out = std::string(texts::glostab.start_banner) + texts::progress(texts::glostab, "hund") +
              std::string(texts::glostab.end_banner),
       .err = failed(texts::cant_write_outfile, "/dev/full", reasons::disk_full),
       .status = 1},
      {.fault = "a version question",
       .program = pairup,
       .run = {.args = {"--version"}},
       .out = "pairup (dictprep) " DICTPREP_VERSION "\n",
       .err = "",
       .status = 0},
  };
  for (const ReasonRow& row : rows) {
    // The enumerator converts to the index here.
    const Program& program = programs()[row.program];
    SCOPED_TRACE(program.name + ": " + row.fault);
    // Each platform is held to the written text rather than to the other's output, so a mistake
    // that both share fails as well. The row can be used twice because a run fills a new folder
    // from it and leaves the row unchanged.
    for (bool on_windows : {false, true}) {
      SCOPED_TRACE(on_windows ? "Windows" : "Linux");
      Outcome outcome = on_windows ? run_on_windows(program, row.run) : run_on_linux(program, row.run);
      EXPECT_EQ(row.status, outcome.status);
      // The rows hold memory form, so `dos` brings them to the form the streams carry before the
      // bytes are compared.
      EXPECT_BYTES(dos(row.out), outcome.out);
      EXPECT_BYTES(dos(row.err), outcome.err);
    }
  }
}

// The help is the same text on both, and so is every program's version.
TEST(Reasons, HelpAndVersionReadTheSameOnWindows) {
  for (const Program& program : programs()) {
    for (const char* question : {"--help", "--version"}) {
      SCOPED_TRACE(program.name + " " + question);
      // No files, folders or keys are given, so the programs must answer from the argument alone,
      // and a file that only one of them created would show as a difference. This checks agreement
      // only; the wording of a version is pinned by the PAIRUP row in the table above.
      expect_same(program, {.args = {question}});
    }
  }
}

}  // namespace
}  // namespace dictprep::windows
