#pragma once

#include "platform.h"

namespace dictprep {

// UMLSWAP3 infile-name outfile-name: asks once whether to go on, then spells
// out every umlaut byte of a line file.
int umlswap3_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
