/*
 * Runs a program and its model on the same inputs, keys and names, then compares status, console
 * and files in that order. Inputs are put on the in-memory platform before the run; an output is
 * only named, so finding it there afterwards means the run made it. Both passes over the model's
 * files pair names with inputs alike, which is why the input counter goes back to zero between
 * them.
 */
#include "checked_run.h"

#include "invariant.h"
#include "memory_platform.h"

namespace dictprep::fuzzing {

testkit::Outcome checked_run(const testkit::ProgramModel& model, Entry entry, const std::vector<std::string>& inputs,
                             std::string_view keys, std::size_t max_read) {
  const std::string program(model.texts.name);
  testkit::MemoryPlatform platform;
  platform.max_read = max_read;
  for (char key : keys) platform.keys.push_back(static_cast<unsigned char>(key));
  std::vector<std::string> names;
  std::vector<std::string> words{program};
  std::size_t next_input = 0;
  for (std::size_t i = 0; i < model.files.size(); ++i) {
    names.push_back("arg" + std::to_string(i + 1));
    words.push_back(names.back());
    // `inputs` has no entry for an output: with files input, output, input, the third takes
    // inputs[1]. The index is not checked, so the caller must pass one entry for each input file.
    if (!model.files[i].output) platform.files[names.back()] = inputs[next_input++];
  }

  testkit::Outcome run{.status = platform.run(entry, words), .out = platform.out, .err = platform.err, .files = {}};
  testkit::Outcome expected = model.run({.names = names, .inputs = inputs, .keys = std::string(keys)});
  require(run.status == expected.status, program + " ends with its model's status");
  require_bytes(expected.out, run.out, program + " shows what its model shows");
  require_bytes(expected.err, run.err, program + " prints its model's messages on standard error");
  next_input = 0;
  for (std::size_t i = 0; i < model.files.size(); ++i) {
    const std::string role(model.files[i].name);
    // Argument 0 is the program's own name, so files[0] is argument 1.
    const int argument = static_cast<int>(i) + 1;
    auto written = platform.files.find(names[i]);
    if (!model.files[i].output) {
      require(written != platform.files.end(), program + " keeps its " + role);
      require_bytes(inputs[next_input++], written->second, program + " leaves its " + role + " as it was");
      continue;
    }
    auto wanted = expected.files.find(argument);
    if (wanted == expected.files.end()) {
      require(written == platform.files.end(), program + " makes its " + role + " only where its model does");
      continue;
    }
    require(written != platform.files.end(), program + " makes its " + role);
    require_bytes(wanted->second, written->second, program + "'s " + role + " is its model's");
    run.files[argument] = written->second;
  }
  return run;
}

}  // namespace dictprep::fuzzing
