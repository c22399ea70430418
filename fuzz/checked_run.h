#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"
#include "program_model.h"

namespace dictprep::fuzzing {

using Entry = int (*)(Platform&, int, char* const*);

// Runs a program in memory over `inputs` (the bytes of its input arguments,
// in order) with `keys` on its keyboard and reads of at most `max_read`
// bytes, and stops at the first difference from its model: the status, both
// console streams, every output (or its absence), inputs left as they were.
// Returns what the run left.
testkit::Outcome checked_run(const testkit::ProgramModel& model, Entry entry, const std::vector<std::string>& inputs,
                             std::string_view keys, std::size_t max_read);

}  // namespace dictprep::fuzzing
