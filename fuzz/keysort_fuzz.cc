// KEYSORT over any line file: outfile is the input's lines in a stable order
// of their keys, each with its line feed, worked out the plain way; NODUP
// after it keeps every key once and sets aside every line of a repeated key.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "invariant.h"
#include "keysort.h"
#include "memory_platform.h"
#include "nodup.h"
#include "program_model.h"
#include "text_mode.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  testkit::MemoryPlatform platform;
  platform.max_read = max_read;
  platform.files["in"] = line_file(input);
  const std::string infile = platform.files["in"];
  require(platform.run(keysort_main, {"keysort", "in", "sorted"}) == testkit::exit_status::success,
          "KEYSORT succeeds on any input");
  require_bytes("KEYSORT  start\r\nKEYSORT  end\r\n", platform.out, "the console shows the two banners");
  require_bytes("", platform.err, "nothing on standard error");
  require_bytes(infile, platform.files["in"], "infile stays as it was");

  std::vector<std::string> lines = testkit::file_lines(infile);
  if (!lines.empty() && lines.back().back() != '\n') lines.back() += '\n';
  std::ranges::stable_sort(lines, {}, [](const std::string& line) { return testkit::nodup_key(line); });
  require_bytes(testkit::dos(testkit::joined(lines)), platform.files["sorted"],
                "outfile is the lines in a stable order of their keys");
  if (lines.empty()) return;  // NODUP refuses an input without lines

  std::map<std::string, int> lines_of_key;
  for (const std::string& line : lines) ++lines_of_key[std::string(testkit::nodup_key(line))];
  require(platform.run(nodup_main, {"nodup", "sorted", "kept", "repeated"}) == testkit::exit_status::success,
          "NODUP succeeds on the sorted file");
  std::vector<std::string> kept = testkit::file_lines(platform.files["kept"]);
  require(kept.size() == lines_of_key.size(), "NODUP keeps every key once");
  std::size_t repeated = 0;
  for (const auto& [key, count] : lines_of_key) repeated += count > 1 ? static_cast<std::size_t>(count) : 0;
  require(testkit::file_lines(platform.files["repeated"]).size() == repeated,
          "NODUP sets aside every line of a repeated key");
}

}  // namespace dictprep::fuzzing
