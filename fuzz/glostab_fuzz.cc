// GLOSTAB over any pair file against its model: one record per headword line
// and the gloss line after it, each record line ended by its gloss's LF, the
// headword spelled out and lowered, the marker's code.
#include <algorithm>
#include <string>
#include <vector>

#include "checked_run.h"
#include "fuzz_input.h"
#include "glostab.h"
#include "invariant.h"
#include "text_mode.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string pairs = line_file(input);
  testkit::Outcome run = checked_run(testkit::glostab_model, glostab_main, {pairs}, "", max_read);

  // Apart from the model: how many records end in a line.
  std::vector<std::string> lines = testkit::file_lines(pairs);
  std::size_t glosses_with_lf = 0;
  for (std::size_t i = 1; i < lines.size(); i += 2) {
    if (lines[i].back() == '\n') ++glosses_with_lf;
  }
  const std::string& records = run.files[2];
  require(static_cast<std::size_t>(std::count(records.begin(), records.end(), '\n')) == glosses_with_lf,
          "one record line per headword line and gloss line ended by LF");
}

}  // namespace dictprep::fuzzing
