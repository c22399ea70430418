// Faults end to end, for every program and every file it names: files that
// do not open, outputs that are another file of the run, a full disk, and a
// console reader that goes away. Each case checks the message, the status
// and every file afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "programs.h"
#include "text_mode.h"

namespace dictprep::faults {
namespace {

using testkit::read_file;
using testkit::TempDir;
namespace exit_status = testkit::exit_status;
namespace reasons = testkit::texts::reasons;

// A duplicate key for NODUP, so that every output of every program gets bytes.
const std::string pairs = "M\xFCller\r\n(m.)miller\r\nApfel\tx\r\nApfel\ty\r\n(f.)\x93\xB9\r\n\x82\xA0\r\n";
const std::string glosses = "(m.)x\r\n(f.)y\r\n";
const std::string old_output = "old\r\n";
// So many copies of `pairs` that standard output fills a pipe many times over.
constexpr int pairs_past_a_pipe = 20000;

// A directory of the run: the inputs, every output already there with old
// bytes, and the words of a normal command line.
struct RunFiles {
  explicit RunFiles(const Program& of) : program(of) {
    for (std::size_t i = 0; i < program.files().size(); ++i) {
      std::string name = "arg" + std::to_string(i + 1);
      bool first_input = i == 0;
      contents.push_back(program.files()[i].output ? old_output : first_input ? pairs : glosses);
      args.push_back(dir.write(name, contents.back()));
    }
  }
  std::vector<std::string> inputs() const {
    std::vector<std::string> bytes;
    for (int k : program.input_arguments()) bytes.push_back(contents[static_cast<std::size_t>(k - 1)]);
    return bytes;
  }
  const Program& program;
  TempDir dir;
  std::vector<std::string> contents;  // before the run
  std::vector<std::string> args;
};

// How argument `k` is spoiled; returns the word to give instead.
struct Spoiler {
  const char* name;
  bool only_inputs;
  bool needs_other_file;  // refers to another argument's file
  std::function<std::string(RunFiles&, int k, int other)> spoil;
  // The reason line for an input, for an output; empty: the other file of the run.
  std::string_view input_reason;
  std::string_view output_reason;
};

std::string make_link(RunFiles& run, int other, bool symbolic) {
  std::string target = run.args[static_cast<std::size_t>(other - 1)];
  std::string name = run.dir.file(symbolic ? "soft" : "hard");
  EXPECT_EQ(0, symbolic ? symlink(target.c_str(), name.c_str()) : link(target.c_str(), name.c_str()));
  return name;
}

const Spoiler spoilers[] = {
    {.name = "missing",
     .only_inputs = true,
     .needs_other_file = false,
     .spoil = [](RunFiles& run, int, int) { return run.dir.file("missing"); },
     .input_reason = reasons::no_such_file,
     .output_reason = {}},
    {.name = "a directory",
     .only_inputs = false,
     .needs_other_file = false,
     .spoil =
         [](RunFiles& run, int, int) {
           EXPECT_EQ(0, mkdir(run.dir.file("folder").c_str(), 0755));
           return run.dir.file("folder");
         },
     .input_reason = reasons::is_a_folder,
     .output_reason = reasons::is_a_folder},
    {.name = "not readable",
     .only_inputs = true,
     .needs_other_file = false,
     .spoil =
         [](RunFiles& run, int k, int) {
           EXPECT_EQ(0, chmod(run.args[static_cast<std::size_t>(k - 1)].c_str(), 0200));
           return run.args[static_cast<std::size_t>(k - 1)];
         },
     .input_reason = reasons::permission_denied,
     .output_reason = {}},
    {.name = "in a folder that does not exist",
     .only_inputs = false,
     .needs_other_file = false,
     .spoil = [](RunFiles& run, int, int) { return run.dir.file("no/such/folder/out"); },
     .input_reason = reasons::no_such_file,
     .output_reason = reasons::no_such_folder},
    {.name = "the same name as",
     .only_inputs = false,
     .needs_other_file = true,
     .spoil = [](RunFiles& run, int, int other) { return run.args[static_cast<std::size_t>(other - 1)]; },
     .input_reason = {},
     .output_reason = {}},
    {.name = "the same file by another path as",
     .only_inputs = false,
     .needs_other_file = true,
     .spoil = [](RunFiles& run, int, int other) { return run.dir.path() + "/./arg" + std::to_string(other); },
     .input_reason = {},
     .output_reason = {}},
    {.name = "a hard link to",
     .only_inputs = false,
     .needs_other_file = true,
     .spoil = [](RunFiles& run, int, int other) { return make_link(run, other, false); },
     .input_reason = {},
     .output_reason = {}},
    {.name = "a symbolic link to",
     .only_inputs = false,
     .needs_other_file = true,
     .spoil = [](RunFiles& run, int, int other) { return make_link(run, other, true); },
     .input_reason = {},
     .output_reason = {}},
};

// A wrong count of words touches no file: neither the files named nor a
// name more.
TEST(Faults, AWrongArgumentCountTouchesNoFile) {
  for (const Program& program : programs()) {
    RunFiles run(program);
    std::vector<std::string> one_more = run.args;
    one_more.push_back(run.dir.file("more"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>(run.args.begin(), run.args.end() - 1), one_more}) {
      SCOPED_TRACE(program.name() + " with " + std::to_string(args.size()) + " arguments");
      testkit::ProcessResult result = faults::run(program, args);
      EXPECT_EQ(exit_status::wrong_argument_count, result.status);
      EXPECT_BYTES(program.before_opens(), result.out);
      EXPECT_BYTES(testkit::dos(testkit::texts::wrong_count(program.model.texts, static_cast<int>(args.size()) + 1)),
                   result.err);
      for (std::size_t i = 0; i < run.args.size(); ++i) EXPECT_BYTES(run.contents[i], read_file(run.args[i]));
      EXPECT_FALSE(run.dir.exists("more"));
    }
  }
}

// Each failing open ends the run with that file's message before any other
// output: the outputs opened before it are cut, the later ones untouched,
// and no input changes.
TEST(Faults, AFileThatDoesNotOpenEndsTheRunWithItsMessage) {
  for (const Program& program : programs()) {
    for (const Spoiler& spoiler : spoilers) {
      for (std::size_t k = 1; k <= program.files().size(); ++k) {
        const FileRole& file = program.files()[k - 1];
        if (spoiler.only_inputs == file.output) continue;
        if (std::string(spoiler.name) == "not readable" && geteuid() == 0) continue;  // root reads anything
        for (std::size_t other = 1; other <= (spoiler.needs_other_file ? k - 1 : 1); ++other) {
          SCOPED_TRACE(program.name() + ": argument " + std::to_string(k) + " " + spoiler.name +
                       (spoiler.needs_other_file ? " argument " + std::to_string(other) : ""));
          RunFiles run(program);
          std::vector<std::string> args = run.args;
          args[k - 1] = spoiler.spoil(run, static_cast<int>(k), static_cast<int>(other));
          testkit::ProcessResult result = faults::run(program, args);
          EXPECT_EQ(exit_status::failure, result.status);
          EXPECT_BYTES(program.before_opens(), result.out);
          std::string reason =
              spoiler.needs_other_file
                  ? reasons::file_of_the_run(program.files()[other - 1].name, run.args[other - 1])
                  : std::string(file.output ? spoiler.output_reason : spoiler.input_reason);
          EXPECT_BYTES(failure(file.open_failure, args[k - 1], reason), result.err);
          for (std::size_t i = 1; i <= program.files().size(); ++i) {
            bool cut = program.files()[i - 1].output && i < k;
            EXPECT_BYTES(cut ? "" : run.contents[i - 1], read_file(run.args[i - 1])) << "argument " << i;
          }
        }
      }
    }
  }
}

TEST(Faults, AFullDiskIsReportedForEveryOutput) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  struct Size {
    const char* name;
    int repeats;  // of the pair file
  };
  // Small: the loss shows when the output is written out at its close or at
  // the end. Large: several times the writers' 1 MiB block, so the loss shows
  // in the middle of the loop, which then ends at once.
  constexpr std::size_t large_input = 4 * 1024 * 1024;
  const int large = static_cast<int>(large_input / pairs.size());
  for (Size size : {Size{.name = "small", .repeats = 1}, Size{.name = "large", .repeats = large}}) {
    for (const Program& program : programs()) {
      for (int k : program.output_arguments()) {
        SCOPED_TRACE(program.name() + ", " + size.name + ": argument " + std::to_string(k) + " on /dev/full");
        RunFiles run(program);
        std::string input;
        for (int i = 0; i < size.repeats; ++i) input += pairs;
        run.contents[0] = input;
        testkit::write_file(run.args[0], input);
        std::vector<std::string> args = run.args;
        args[static_cast<std::size_t>(k - 1)] = "/dev/full";
        testkit::ProcessResult result = faults::run(program, args);
        Outcome normal = program.outcome(run.inputs(), args);
        std::string message =
            failure(program.files()[static_cast<std::size_t>(k - 1)].io_failure, "/dev/full", reasons::disk_full);
        EXPECT_EQ(exit_status::failure, result.status);
        if (size.repeats == 1) {
          // The closing programs fail before their end banner, the others after it.
          std::string out = normal.out;
          if (program.model.closes_before_end_banner) out.resize(out.size() - program.end_banner().size());
          EXPECT_BYTES(out, result.out);
          EXPECT_BYTES(normal.err + message, result.err);
          // The other output is still written out whole.
          for (int other : program.output_arguments()) {
            if (other == k) continue;
            EXPECT_BYTES(normal.files[other], read_file(run.args[static_cast<std::size_t>(other - 1)]));
          }
        } else {
          EXPECT_TRUE(result.err.ends_with(message)) << testkit::hexdump(result.err.substr(result.err.size() - 80));
          EXPECT_TRUE(normal.out.starts_with(result.out)) << "standard output is the normal one, cut short";
          EXPECT_LT(result.out.size(), normal.out.size());
        }
        for (int i : program.input_arguments()) {
          EXPECT_BYTES(run.contents[static_cast<std::size_t>(i - 1)], read_file(run.args[static_cast<std::size_t>(i - 1)]));
        }
      }
    }
  }
}

// A full disk takes nothing from an output that gets no byte.
TEST(Faults, AFullDiskOnAnOutputThatGetsNothingLosesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  std::string in = dir.write("in", "Apfel\r\nBirne\r\n");
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {.program = NODUP_PATH, .args = {in, dir.file("out"), "/dev/full"}},
      {.program = UNPAIR_PATH, .args = {dir.write("one", "Apfel\r\n"), dir.file("out"), "/dev/full"}},
  };
  for (const auto& [program, args] : cases) {
    SCOPED_TRACE(program);
    testkit::ProcessResult result = testkit::run_process(program, args);
    EXPECT_EQ(exit_status::success, result.status);
    EXPECT_BYTES("", result.err);
  }
}

// `| head -c 1`: the reader of standard output takes one byte and goes.
// With SIGPIPE at its default the program dies of it, as every filter in a
// pipe does; with SIGPIPE ignored it finishes its files, which are the
// user's work, and ends with status 1, as the console lost its text. Never
// a hang, never a success.
TEST(Faults, StandardOutputClosedByItsReaderIsNoSuccess) {
  for (bool ignored : {false, true}) {
    for (const Program& program : programs()) {
      SCOPED_TRACE(program.name() + (ignored ? ", SIGPIPE ignored" : ", SIGPIPE at its default"));
      RunFiles run(program);
      std::string input;
      for (int i = 0; i < pairs_past_a_pipe; ++i) input += pairs;
      run.contents[0] = input;
      testkit::write_file(run.args[0], input);
      testkit::ProcessOptions options;
      options.out_closed_after = 1;
      options.patience = std::chrono::seconds(60);
      if (ignored) options.ignored = {SIGPIPE};
      testkit::ProcessResult result = faults::run(program, run.args, options);
      Outcome normal = program.outcome(run.inputs(), run.args);
      ASSERT_NE(testkit::ProcessResult::did_not_end, result.status) << "hangs";
      EXPECT_EQ(ignored ? exit_status::failure : testkit::killed_by(SIGPIPE), result.status);
      EXPECT_BYTES(normal.out.substr(0, 1), result.out);
      for (int k : program.output_arguments()) {
        std::string written = read_file(run.args[static_cast<std::size_t>(k - 1)]);
        if (ignored) {
          EXPECT_TRUE(written == normal.files[k]) << "argument " << k << " is whole";
        } else {
          EXPECT_TRUE(normal.files[k].starts_with(written)) << "argument " << k << " is the normal one, cut short";
        }
      }
      if (ignored) {
        EXPECT_TRUE(result.err == normal.err) << "nothing is added to standard error";
      }
      for (int i : program.input_arguments()) {
        EXPECT_TRUE(run.contents[static_cast<std::size_t>(i - 1)] == read_file(run.args[static_cast<std::size_t>(i - 1)]));
      }
    }
  }
}

}  // namespace
}  // namespace dictprep::faults
