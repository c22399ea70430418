#pragma once

#include <string>
#include <vector>

namespace dictprep::testing {

struct ProcessResult {
  int status = -1;     // exit status, or 128 + signal
  std::string out;     // standard output
  std::string err;     // standard error
};

struct ProcessOptions {
  std::string input;                  // fed to standard input, then closed
  std::string directory;              // working directory; empty for the test's own
  std::vector<std::string> env;       // extra NAME=value entries
  std::string out_file;               // standard output to this file instead of a pipe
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

}  // namespace dictprep::testing
