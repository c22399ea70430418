#pragma once

#include <cstddef>
#include <string_view>

#include "padded_line.h"
#include "platform.h"

namespace dictprep {

// The headword of an entry record: every umlaut byte transliterated, the
// line feed dropped, and an initial capital lowered when a small letter
// follows it (or a caret and a small letter). Written to `out`, which has
// room for three times the line and `spill_bytes` more. Returns the size
// written.
std::size_t convert_headword(PaddedLine line, char* out);

// Removes a leading gender marker from `gloss` and returns its gender code;
// returns an empty code and leaves `gloss` as it is when none matches.
std::string_view split_gender_marker(PaddedLine& gloss);

// GLOSTAB infile-name outfile-name: a pair file into an entry record file.
int glostab_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
