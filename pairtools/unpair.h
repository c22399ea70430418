#pragma once

#include "platform.h"

namespace dictprep {

// UNPAIR infile outfile1 outfile2: the odd lines to outfile1, the even lines
// to outfile2, each in input order.
int unpair_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
