// NODUP over any line file, against its model: each line of the input is in
// outfile when it begins its group of equal keys, in errfile when its group
// has two lines or more, in both when both hold, and nowhere else; a file
// without lines fails before any output is made. The console is checked too.
#include <string>
#include <vector>

#include "checked_run.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "nodup.h"
#include "text_mode.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string infile = line_file(input);
  testkit::Outcome run = checked_run(testkit::nodup_model, nodup_main, {infile}, "", max_read);

  // Apart from the model: no two neighbouring lines of outfile share a key.
  std::vector<std::string> kept = testkit::file_lines(run.files[2]);
  for (std::size_t i = 1; i < kept.size(); ++i) {
    require(testkit::nodup_key(kept[i - 1]) != testkit::nodup_key(kept[i]),
            "no two neighbouring lines of outfile share a key");
  }
}

}  // namespace dictprep::fuzzing
