#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace dictprep::testkit {

// The status of a run that a signal ended.
constexpr int killed_by(int signal_number) { return 128 + signal_number; }

struct ProcessResult {
  static constexpr int did_not_end = -1;
  int status = did_not_end;  // exit status, or 128 + signal; did_not_end when killed after its patience
  std::string out;     // standard output
  std::string err;     // standard error
  long peak_kib = 0;   // the program's peak resident memory, when measured
};

struct ProcessOptions {
  std::string input;                  // fed to standard input, then closed
  std::string directory;              // working directory; empty for the test's own
  std::vector<std::string> env;       // extra NAME=value entries
  std::string out_file;               // standard output to this file instead of a pipe
  // The reader of standard output closes its end after this many bytes, as
  // `| head -c N` does.
  std::size_t out_closed_after = static_cast<std::size_t>(-1);
  // Signals the program starts with ignored; every other starts at its default.
  std::vector<int> ignored;
  std::chrono::seconds patience{300};  // then the program is killed
  // Measures peak_kib through a small process of its own in between, so
  // that the test process's own memory does not count.
  bool measure_peak = false;
};

// Runs `program` with `args` (the program's own name is added as word 0).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options = {});

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace dictprep::testkit
