#pragma once

#include <cstddef>
#include <string_view>

#include "platform.h"
#include "short_copy.h"

namespace dictprep {

// The headword of an entry record: every umlaut byte transliterated, the
// line feed dropped, and an initial capital lowered when a small letter
// follows it (or a caret and a small letter). Written to `out`, which has
// room for three times the line and `spill_bytes` more; `line` has readable
// bytes behind it, as every line read has. Returns the size written.
std::size_t convert_headword(std::string_view line, char* out);

// Removes a leading gender marker from `gloss` and returns its gender code;
// returns an empty code and leaves `gloss` as it is when none matches.
std::string_view split_gender_marker(std::string_view& gloss);

int glostab_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
