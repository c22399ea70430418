// UMLSWAP2 with any keys and any line file, against its model: every umlaut
// byte asks one question and takes the next key, Enter spells it out, any
// other key (and the end of the keys) keeps it; every other byte passes
// unchanged. The console is checked question by question.
#include <string>

#include "checked_run.h"
#include "fuzz_input.h"
#include "umlswap2.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string keys;
  for (int count = input.byte(); count > 0; --count) keys += static_cast<char>(input.byte());
  // Not behind the long lines of line_file: every question shows the whole
  // line, so the console grows with the square of a line's length. The loop
  // across block edges is UMLSWAP3's, fuzzed there.
  std::string infile(input.rest());
  checked_run(testkit::umlswap2_model, umlswap2_main, {infile}, keys, max_read);
}

}  // namespace dictprep::fuzzing
