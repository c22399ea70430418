/*
 * Spells out umlaut bytes by table lookup; an empty result tells spelled_out to keep the byte.
 */
#include "umlaut_spelling.h"

namespace dictprep::testkit {

std::string_view umlaut_spelling(char byte) {
  for (const UmlautSpelling& umlaut : umlaut_spellings) {
    if (umlaut.byte == byte) return umlaut.spelling;
  }
  return {};
}

std::string spelled_out(std::string_view text) {
  std::string spelled;
  // A lower bound only: an umlaut byte grows to two or three characters.
  spelled.reserve(text.size());
  for (char byte : text) {
    std::string_view spelling = umlaut_spelling(byte);
    if (spelling.empty()) {
      spelled += byte;
    } else {
      spelled += spelling;
    }
  }
  return spelled;
}

}  // namespace dictprep::testkit
