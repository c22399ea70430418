#pragma once

#include <string>
#include <string_view>

namespace dictprep {

// `text` in code page 932, the Japanese console's, without the system's
// best-fit guesses: each character outside it (also one beyond U+FFFF, or an
// unpaired surrogate) becomes one "?".
std::string to_code_page_932(std::wstring_view text);

// True when `text` holds a character that to_code_page_932 turns into "?".
bool fits_code_page_932(std::wstring_view text);

}  // namespace dictprep
