// The rows of docs/faults.md that can be tried without a console, on every
// Windows program beside the Linux one: the same messages, statuses and
// files. Rows that need a terminal stay with the Linux tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "side_by_side.h"

namespace dictprep::windows {
namespace {

// Every output gets bytes: NODUP a duplicate, UNPAIR two lines.
const std::string pairs = "M\xFCller\r\n(m.)miller\r\nApfel\tx\r\nApfel\ty\r\n(f.)\x93\xB9\r\n\x82\xA0\r\n";

Invocation usual_invocation(const Program& program) {
  Invocation run{.args = usual_args(program), .keys = program.keys};
  for (std::size_t i = 0; i < run.args.size(); ++i) {
    run.files[run.args[i]] = program.is_output[i] ? "old\r\n" : pairs;
  }
  return run;
}

TEST(Faults, WrongArgumentCounts) {
  for (const Program& program : programs()) {
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"in"}, {"in", "a", "b", "c"}}) {
      expect_same(program, {.args = args, .files = {{"in", pairs}}, .keys = program.keys});
    }
  }
}

// Each argument in turn made unusable; the files before and after it stay as
// the run leaves them.
TEST(Faults, AFileThatDoesNotOpenEndsTheRunWithItsMessage) {
  for (const Program& program : programs()) {
    for (std::size_t k = 0; k < program.is_output.size(); ++k) {
      std::vector<std::string> spoiled;
      if (!program.is_output[k]) spoiled = {"missing", "folder"};
      if (program.is_output[k]) spoiled = {"no/such/folder/out", "folder"};
      // An output that is an input or an earlier output, by its name.
      for (std::size_t other = 0; other < k; ++other) spoiled.push_back(usual_args(program)[other]);
      for (const std::string& word : spoiled) {
        Invocation run = usual_invocation(program);
        run.folders = {"folder"};
        run.args[k] = word;
        SCOPED_TRACE("argument " + std::to_string(k + 1) + " is " + word);
        expect_same(program, run);
      }
    }
  }
}

// A hard link and a symbolic link to the input, made in each folder; Wine
// sees through both to the file itself.
TEST(Faults, AnOutputThatIsAnInputByALinkIsRefused) {
  for (const Program& program : programs()) {
    Invocation run = usual_invocation(program);
    std::size_t output = static_cast<std::size_t>(std::find(program.is_output.begin(), program.is_output.end(), true) -
                                                  program.is_output.begin());
    for (Prepare link : {Prepare{[](const std::string& folder) {
                           ASSERT_EQ(0, ::link((folder + "/in").c_str(), (folder + "/linked").c_str()));
                         }},
                         Prepare{[](const std::string& folder) {
                           ASSERT_EQ(0, ::symlink("in", (folder + "/linked").c_str()));
                         }}}) {
      run.args[output] = "linked";
      expect_same(program, run, link);
    }
  }
}

TEST(Faults, AFullDiskIsReportedForEveryOutput) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // Large enough that a block is written out in the loop.
  const std::string large = [] {
    std::string bytes;
    while (bytes.size() < 3 << 20) bytes += "Wort\r\n(m.)Gloss\r\nWort\r\n(f.)Gloss\r\n";
    return bytes;
  }();
  for (const Program& program : programs()) {
    for (std::size_t k = 0; k < program.is_output.size(); ++k) {
      if (!program.is_output[k]) continue;
      for (const std::string* input : {&pairs, &large}) {
        Invocation run = usual_invocation(program);
        for (const std::string& arg : run.args) {
          if (run.files[arg] == pairs) run.files[arg] = *input;
        }
        run.args[k] = "/dev/full";
        SCOPED_TRACE("argument " + std::to_string(k + 1) + ", input of " + std::to_string(input->size()));
        expect_same(program, run);
      }
    }
  }
}

// Windows has no SIGPIPE: a console whose reader has gone fails its writes,
// as on Linux when SIGPIPE is ignored. The files are written whole, and the
// run is no success.
TEST(Faults, StandardOutputClosedByItsReaderIsNoSuccess) {
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "Wort" + std::to_string(i) + "\r\n(m.)x\r\n";
  for (const Program& program : programs()) {
    Invocation run = usual_invocation(program);
    run.files["in"] = many;
    run.out_closed_after = 1;
    expect_same(program, run);
  }
}

// Both outputs on the null device, and the same file as both inputs.
TEST(Faults, DevicesAndOneFileAsBothInputs) {
  for (const Program& program : programs()) {
    Invocation run = usual_invocation(program);
    for (std::size_t k = 0; k < run.args.size(); ++k) {
      if (program.is_output[k]) run.args[k] = "/dev/null";
    }
    expect_same(program, run);
  }
}

}  // namespace
}  // namespace dictprep::windows
