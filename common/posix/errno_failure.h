#pragma once

#include "file_failure.h"

namespace dictprep {

// The cause of `error` (an errno value). A missing name means a missing
// folder when the file was to be created there.
FileFailure errno_failure(int error, bool creating = false);

}  // namespace dictprep
