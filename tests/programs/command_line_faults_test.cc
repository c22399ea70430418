// The faults of a command line, for every program and every file it names,
// in-process: a wrong count of words, an input that does not open, an output
// that does not open or is another file of the run. The rows are worked out
// from each program's model (its files, their messages, whether its start
// banner comes first), so one table holds them for all six; each program's
// own tests keep the faults only it has.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "glostab.h"
#include "memory_platform.h"
#include "nodup.h"
#include "pairup.h"
#include "program_model.h"
#include "run_cases.h"
#include "umlswap2.h"
#include "umlswap3.h"
#include "unpair.h"

namespace dictprep {
namespace {

using testkit::MemoryPlatform;
using testkit::ProgramModel;
namespace exit_status = testkit::exit_status;
namespace reasons = testkit::texts::reasons;
namespace texts = testkit::texts;

struct Program {
  const ProgramModel& model;
  testkit::Entry entry;
  const char* command;
};

const Program programs[] = {
    {.model = testkit::glostab_model, .entry = glostab_main, .command = "glostab"},
    {.model = testkit::umlswap3_model, .entry = umlswap3_main, .command = "umlswap3"},
    {.model = testkit::umlswap2_model, .entry = umlswap2_main, .command = "umlswap2"},
    {.model = testkit::nodup_model, .entry = nodup_main, .command = "nodup"},
    {.model = testkit::pairup_model, .entry = pairup_main, .command = "pairup"},
    {.model = testkit::unpair_model, .entry = unpair_main, .command = "unpair"},
};

const std::string input_bytes = "Apfel\tx\r\nBirne\ty\r\n";
const std::string old_output = "old\r\n";

// A normal command line of `program`: argument k names "argk", each input
// holds lines and each output old bytes.
struct Usual {
  explicit Usual(const Program& program) {
    for (std::size_t i = 0; i < program.model.files.size(); ++i) {
      std::string name = "arg" + std::to_string(i + 1);
      args.push_back(name);
      files[name] = program.model.files[i].output ? old_output : input_bytes;
    }
  }
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
};

// One row: the command line, what is done to the files before the run,
// and the message with its reason line (empty for a wrong count).
struct FaultRow {
  std::string fault;
  std::vector<std::string> args;
  std::function<void(MemoryPlatform&)> spoil;
  std::string message;
  std::string reason;
  int status;
  std::map<std::string, std::string> files_after;
};

std::vector<FaultRow> fault_rows(const Program& program) {
  const ProgramModel& model = program.model;
  const Usual usual(program);
  std::vector<FaultRow> rows;
  auto nothing = [](MemoryPlatform&) {};

  // Counts off by the whole line, by one either way, and questions that are
  // no --help or --version: none touches a file.
  const std::size_t count = usual.args.size();
  std::vector<std::vector<std::string>> wrong_counts{{}, {"-h"}, {"--help", "x", "y", "z"}};
  wrong_counts.emplace_back(usual.args.begin(), usual.args.end() - 1);
  wrong_counts.push_back(usual.args);
  wrong_counts.back().push_back("more");
  for (const std::vector<std::string>& args : wrong_counts) {
    if (args.size() == count) continue;
    std::string shown = "words:";
    for (const std::string& word : args) shown += " " + word;
    rows.push_back({.fault = shown,
                    .args = args,
                    .spoil = nothing,
                    .message = texts::wrong_count(model.texts, static_cast<int>(args.size()) + 1),
                    .reason = "",
                    .status = exit_status::wrong_argument_count,
                    .files_after = usual.files});
  }

  // Argument k spoiled: the outputs before it are cut, everything else is
  // as it was.
  auto after_failing = [&](std::size_t k) {
    std::map<std::string, std::string> files = usual.files;
    for (std::size_t i = 0; i < k; ++i) {
      if (model.files[i].output) files[usual.args[i]] = "";
    }
    return files;
  };
  for (std::size_t k = 0; k < count; ++k) {
    const testkit::FileRole& role = model.files[k];
    const std::string& name = usual.args[k];
    auto row = [&](std::string fault, std::function<void(MemoryPlatform&)> spoil, std::string reason,
                   std::vector<std::string> args = {}) {
      std::string shown = args.empty() ? name : args[k];
      return FaultRow{.fault = std::string(role.name) + " " + fault,
                      .args = args.empty() ? usual.args : args,
                      .spoil = std::move(spoil),
                      .message = texts::filled(role.open_failure, {shown}),
                      .reason = std::move(reason),
                      .status = exit_status::failure,
                      .files_after = after_failing(k)};
    };
    if (!role.output) {
      FaultRow missing = row("missing", [=](MemoryPlatform& p) { p.files.erase(name); },
                             std::string(reasons::no_such_file));
      missing.files_after.erase(name);
      rows.push_back(missing);
      rows.push_back(row("a folder", [=](MemoryPlatform& p) { p.directories.insert(name); },
                         std::string(reasons::is_a_folder)));
      rows.push_back(row("not readable", [=](MemoryPlatform& p) { p.unreadable.insert(name); },
                         std::string(reasons::permission_denied)));
      continue;
    }
    rows.push_back(row("not writable", [=](MemoryPlatform& p) { p.unwritable.insert(name); },
                       std::string(reasons::permission_denied)));
    rows.push_back(row("a folder", [=](MemoryPlatform& p) { p.directories.insert(name); },
                       std::string(reasons::is_a_folder)));
    // Every file before it, by its name and through a link.
    for (std::size_t other = 0; other < k; ++other) {
      const std::string& other_name = usual.args[other];
      std::string reason = reasons::file_of_the_run(model.files[other].name, other_name);
      std::vector<std::string> same_name = usual.args;
      same_name[k] = other_name;
      rows.push_back(row("named as argument " + std::to_string(other + 1), nothing, reason, same_name));
      std::vector<std::string> linked = usual.args;
      linked[k] = "link";
      rows.push_back(row("a link to argument " + std::to_string(other + 1),
                         [=](MemoryPlatform& p) { p.same_file_as["link"] = other_name; }, reason, linked));
    }
  }
  return rows;
}

TEST(CommandLineFaults, EveryProgramEndsWithTheMessageItsModelGives) {
  for (const Program& program : programs) {
    for (const FaultRow& row : fault_rows(program)) {
      std::string name = std::string(program.model.texts.name) + ": " + row.fault;
      std::vector<std::string> words{program.command};
      words.insert(words.end(), row.args.begin(), row.args.end());
      testkit::expect_run(program.entry,
                          {.name = name.c_str(),
                           .words = words,
                           .setup =
                               [&](MemoryPlatform& p) {
                                 p.files = Usual(program).files;
                                 row.spoil(p);
                               },
                           .out = program.model.start_banner_first ? std::string(program.model.texts.start_banner) : "",
                           .err = row.message + row.reason,
                           .status = row.status,
                           .files = row.files_after});
    }
  }
}

bool is_printable_ascii(const std::string& text) {
  for (char byte : text) {
    if ((byte < ' ' || byte > '~') && byte != '\r' && byte != '\n') return false;
  }
  return true;
}

// A question, not a run: the answer alone on standard output, status 0,
// no banner (NODUP's neither) and no file touched.
TEST(CommandLineQuestions, HelpAndVersionAreAnsweredOnStandardOutput) {
  for (const Program& program : programs) {
    const std::string command = program.command;
    SCOPED_TRACE(command);
    std::string usage = "Usage: " + command;
    for (const testkit::FileRole& role : program.model.files) usage += " " + std::string(role.name);
    for (bool on_a_device : {false, true}) {
      MemoryPlatform help;
      help.out_is_device = on_a_device;
      help.files = Usual(program).files;
      EXPECT_EQ(exit_status::success, help.run(program.entry, {command, "--help"}));
      EXPECT_TRUE(help.out.starts_with(testkit::dos(usage + "\n\n"))) << testkit::hexdump(help.out);
      EXPECT_NE(std::string::npos, help.out.find("Exit status:\r\n"));
      EXPECT_TRUE(help.out.ends_with(testkit::dos("\nThe manual: man " + command + "\n")));
      EXPECT_TRUE(is_printable_ascii(help.out));
      EXPECT_BYTES("", help.err);
      EXPECT_EQ(Usual(program).files, help.files);

      MemoryPlatform version;
      version.out_is_device = on_a_device;
      EXPECT_EQ(exit_status::success, version.run(program.entry, {command, "--version"}));
      EXPECT_BYTES(command + " (dictprep) " DICTPREP_VERSION "\r\n", version.out);
      EXPECT_BYTES("", version.err);
      EXPECT_TRUE(version.files.empty());
    }
  }
}

// An answer that cannot be shown is no success.
TEST(CommandLineQuestions, AnAnswerLostOnTheWayIsNoSuccess) {
  for (const Program& program : programs) {
    for (const char* question : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(program.command) + " " + question);
      MemoryPlatform platform;
      platform.out_fails_after = 3;
      EXPECT_EQ(exit_status::failure, platform.run(program.entry, {program.command, question}));
    }
  }
}

}  // namespace
}  // namespace dictprep
