#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform.h"

namespace dictprep {

// The headword of an entry record: every umlaut byte transliterated, the
// line feed dropped, and an initial capital lowered when a small letter
// follows it (or a caret and a small letter). Converted in place where no
// byte is replaced, else built in `work`, which is reused from line to line.
std::string_view convert_headword(std::span<char> line, std::string& work);

// Removes a leading gender marker from `gloss` and returns its gender code;
// returns an empty code and leaves `gloss` as it is when none matches.
std::string_view split_gender_marker(std::string_view& gloss);

int glostab_main(Platform& platform, int argc, char* const* argv);

}  // namespace dictprep
