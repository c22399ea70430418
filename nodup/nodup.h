#pragma once

#include <string_view>

#include "platform.h"

namespace dictprep {

// The key of a line: its bytes before the first tab or blank, or the whole
// line with its LF when it holds neither. A view into `line`.
std::string_view extract_key(std::string_view line);

int nodup_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
