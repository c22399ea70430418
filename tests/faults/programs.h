#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "program_model.h"

// The six real executables as one table, so that every fault and every bad
// input is tried on each of them.
namespace dictprep::faults {

using testkit::FileRole;
using testkit::Outcome;

// Besides its readers' blocks, what a program keeps of a long line.
enum class Holds {
  nothing,
  changed_line,  // the line converted, when the conversion changes it
  built_line,    // GLOSTAB: the line converted, in the writer's buffer
  group_line,    // NODUP: the group's first line, which its reader's block keeps too
};

struct Program {
  const char* path;
  const testkit::ProgramModel& model;
  std::string keys;  // standard input
  Holds holds;

  std::string name() const { return std::string(model.texts.name); }
  std::span<const FileRole> files() const { return model.files; }  // argument 1 first
  std::vector<int> input_arguments() const { return model.input_arguments(); }
  std::vector<int> output_arguments() const { return model.output_arguments(); }
  // Standard output before the files are opened, as it reaches the console.
  std::string before_opens() const;
  std::string end_banner() const;
  // What a run whose files all open leaves: `inputs` holds the bytes of the
  // input arguments in order, `names` every argument as given.
  Outcome outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names) const;
};

const std::vector<Program>& programs();

// The message `format` for the file `name` and its reason line, in the
// console's CR LF form.
std::string failure(std::string_view format, const std::string& name, std::string_view reason);

// Runs `program` with `args` and its keys on standard input.
testkit::ProcessResult run(const Program& program, const std::vector<std::string>& args,
                           testkit::ProcessOptions options = {});

}  // namespace dictprep::faults
