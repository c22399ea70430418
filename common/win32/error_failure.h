#pragma once

#include <string>

#include "file_failure.h"

namespace dictprep {

// The cause of `error` (a GetLastError value). A missing name means a
// missing folder when the file was to be created there; access to a name
// that is a folder is refused because it is one.
FileFailure error_failure(unsigned long error, const std::wstring& name = {}, bool creating = false);

}  // namespace dictprep
