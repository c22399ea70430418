#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "child_process.h"

// The Windows programs under Wine beside the Linux programs of the same
// source: the same command line, in folders that hold the same files, must
// leave the same bytes everywhere (both console streams, every file) and end
// with the same status.
namespace dictprep::windows {

struct Program {
  std::string name;
  std::string linux_path;
  std::string windows_path;     // the .exe
  std::vector<bool> is_output;  // for arguments 1, 2, ...
  std::string keys;             // on standard input: UMLSWAP3's Enter, no key for UMLSWAP2
};

const std::vector<Program>& programs();

// Where standard output goes.
enum class Console { pipe, file, null_device };

struct Invocation {
  std::vector<std::string> args = {};          // names inside the run's folder
  std::map<std::string, std::string> files = {};  // the folder's files before the run
  std::vector<std::string> folders = {};      // the folder's subfolders before the run
  std::string keys = {};
  Console console = Console::pipe;
  // Linux: the console reader leaves after so many bytes, with SIGPIPE
  // ignored, for Windows knows no SIGPIPE.
  std::size_t out_closed_after = static_cast<std::size_t>(-1);
};

// What a run left: its status, what came through the console streams, and
// the folder it ran in.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  std::unique_ptr<testkit::TempDir> folder;
};

// `run` prepares the folder further before the program starts.
using Prepare = void (*)(const std::string& folder);

Outcome run_on_linux(const Program& program, const Invocation& run, Prepare prepare = nullptr);
Outcome run_on_windows(const Program& program, const Invocation& run, Prepare prepare = nullptr);

// Both statuses, both console streams and every file of both folders (by
// name and byte for byte, compared a block at a time) are the same.
::testing::AssertionResult same_outcome(const Outcome& on_linux, const Outcome& on_windows);

// Runs `run` on both and expects the same outcome.
void expect_same(const Program& program, const Invocation& run, Prepare prepare = nullptr);

// The words `program` is normally given: in, out; NODUP in out err; PAIRUP
// in in out (one file as both inputs); UNPAIR in out1 out2.
std::vector<std::string> usual_args(const Program& program);

}  // namespace dictprep::windows
