#pragma once

#include <string_view>

#include "padded_line.h"

namespace dictprep {

// "A^", "O^", "U^", "a^", "o^", "u^" or "s|s"; only for an umlaut byte.
std::string_view umlaut_replacement(char umlaut_byte);

// `text` with every umlaut byte replaced, in one pass, into `out`, which
// has room for three times the size of `text` and `spill_bytes` behind;
// returns the end of what was written. No replacement holds an LF, so a
// line's own stays its last byte.
char* transliterate(char* out, PaddedLine text);

}  // namespace dictprep
