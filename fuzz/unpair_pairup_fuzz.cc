// UNPAIR, then PAIRUP over its two outputs, gives back any line file as text
// mode makes it: each CR LF or lone LF as CR LF, nothing after byte 26, a
// last line without LF kept so. Each run is also checked against its model.
#include <string>

#include "fuzz_input.h"
#include "invariant.h"
#include "pair_runs.h"
#include "text_mode.h"

namespace dictprep::fuzzing {

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string file = line_file(input);
  Split split = checked_unpair(file, max_read);
  std::string back = checked_pairup(split.odd, split.even, max_read);
  require_bytes(testkit::dos(testkit::memory_text(file)), back, "UNPAIR then PAIRUP gives the file back");
}

}  // namespace dictprep::fuzzing
