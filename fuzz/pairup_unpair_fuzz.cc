// PAIRUP of two line files, then UNPAIR of the pair file, gives the two back
// (the second cut to the length of the first) where that can hold: infile2
// has at least as many lines as infile1, and infile1 ends in an LF, so that
// no two lines meet on one line of the pair file. Each run is also checked
// against its model, whether or not the round trip holds.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "invariant.h"
#include "pair_runs.h"
#include "text_mode.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string leading(input.part());
  std::string following = line_file(input);
  std::string pairs = checked_pairup(leading, following, max_read);
  Split split = checked_unpair(pairs, max_read);

  std::vector<std::string> leading_lines = testkit::file_lines(leading);
  std::vector<std::string> following_lines = testkit::file_lines(following);
  bool lines_stay_apart = leading_lines.empty() || leading_lines.back().back() == '\n';
  if (following_lines.size() < leading_lines.size() || !lines_stay_apart) return;
  following_lines.resize(leading_lines.size());
  require_bytes(testkit::dos(testkit::joined(leading_lines)), split.odd, "PAIRUP then UNPAIR gives infile1 back");
  require_bytes(testkit::dos(testkit::joined(following_lines)), split.even, "PAIRUP then UNPAIR gives infile2 back");
}

}  // namespace dictprep::fuzzing
