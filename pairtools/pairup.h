#pragma once

#include "platform.h"

namespace dictprep {

// PAIRUP infile1 infile2 outfile: the lines of both inputs in turn, infile1
// leading; the run ends with infile1, whatever infile2 still holds.
int pairup_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
