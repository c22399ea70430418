#pragma once

#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// The key of a line: its bytes before the first tab or blank, or the whole
// line with its LF when it holds neither.
PaddedLine extract_key(PaddedLine line);

// NODUP infile outfile errfile: the first line of each group of neighbouring
// lines with equal keys to outfile, every line of a group of two or more to
// errfile.
int nodup_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
