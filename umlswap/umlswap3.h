#pragma once

#include "platform.h"

namespace dictprep {

// Asks once whether to go on, then spells out every umlaut byte of a line file.
int umlswap3_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
