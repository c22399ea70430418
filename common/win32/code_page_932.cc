#include "code_page_932.h"

#include "windows_api.h"

namespace dictprep {

namespace {

constexpr UINT japanese = 932;

bool is_high_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character that starts at `text[0]`: one or two units.
std::size_t character_size(std::wstring_view text) {
  return text.size() > 1 && is_high_surrogate(text[0]) && is_low_surrogate(text[1]) ? 2 : 1;
}

// One character's bytes, or "?" when it has none.
std::string one_character(std::wstring_view character, bool& fits) {
  char bytes[8];
  BOOL used_default = FALSE;
  int size = 0;
  if (character.size() == 1 && !is_high_surrogate(character[0]) && !is_low_surrogate(character[0])) {
    size = WideCharToMultiByte(japanese, WC_NO_BEST_FIT_CHARS, character.data(), 1, bytes, sizeof bytes, "?",
                               &used_default);
  }
  if (size <= 0 || used_default) {
    fits = false;
    return "?";
  }
  return std::string(bytes, static_cast<std::size_t>(size));
}

}  // namespace

std::string to_code_page_932(std::wstring_view text) {
  std::string bytes;
  bool fits = true;
  // Character by character, so that a character beyond U+FFFF is one "?",
  // as the user sees one character, whatever the system does with a pair.
  while (!text.empty()) {
    std::size_t size = character_size(text);
    bytes += one_character(text.substr(0, size), fits);
    text.remove_prefix(size);
  }
  return bytes;
}

bool fits_code_page_932(std::wstring_view text) {
  bool fits = true;
  while (!text.empty() && fits) {
    std::size_t size = character_size(text);
    (void)one_character(text.substr(0, size), fits);
    text.remove_prefix(size);
  }
  return fits;
}

}  // namespace dictprep
