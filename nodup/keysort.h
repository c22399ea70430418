#pragma once

#include "platform.h"

namespace dictprep {

// KEYSORT infile outfile: the lines of infile in the order of their keys'
// bytes, lines of equal keys in input order, so that NODUP finds every
// group of equal keys.
int keysort_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
