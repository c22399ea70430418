#pragma once

#include "platform.h"

namespace dictprep {

// UMLSWAP2 infile-name outfile-name: copies a line file, asking at every
// umlaut byte whether to spell it out.
int umlswap2_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
