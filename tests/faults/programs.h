#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "reference.h"

// The six real executables as one table, so that every fault and every bad
// input is tried on each of them.
namespace dictprep::faults {

struct FileArgument {
  bool output;
  std::string open_failure;  // Table 2's text before the quoted name
  std::string io_failure;    // the read or write failure's text before the quoted name
};

// Besides its readers' blocks, what a program keeps of a long line.
enum class Holds {
  nothing,
  changed_line,  // the line converted, when the conversion changes it
  built_line,    // GLOSTAB: the line converted, in the writer's buffer
  group_line,    // NODUP: the first line of the group, copied
};

struct Program {
  std::string name;
  const char* path;
  std::vector<FileArgument> files;  // argument 1 first
  std::string keys;                 // standard input: UMLSWAP3's Enter
  std::string before_opens;         // standard output before the files are opened
  std::string end_banner;           // as it reaches the console
  bool closes_files;                // its closes come before the end banner
  Holds holds;
  Outcome (*reference)(const std::vector<std::string>& inputs, const std::vector<std::string>& names);

  std::vector<int> input_arguments() const;
  std::vector<int> output_arguments() const;
};

const std::vector<Program>& programs();

// `text` with `name` quoted behind it and ".", in the console's CR LF form.
std::string failure(const std::string& text, const std::string& name);

// Runs `program` with `args` and its keys on standard input.
testing::ProcessResult run(const Program& program, const std::vector<std::string>& args,
                           testing::ProcessOptions options = {});

}  // namespace dictprep::faults
