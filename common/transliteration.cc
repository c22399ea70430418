#include "transliteration.h"

#include "byte_copy.h"
#include "byte_scan.h"

namespace dictprep {

std::string_view umlaut_replacement(char umlaut_byte) {
  switch (static_cast<unsigned char>(umlaut_byte)) {
    case 0xC4: return "A^";
    case 0xD6: return "O^";
    case 0xDC: return "U^";
    case 0xE4: return "a^";
    case 0xF6: return "o^";
    case 0xFC: return "u^";
    case 0xDF: return "s|s";
    default: return {};
  }
}

char* transliterate(char* out, std::string_view text) {
  for (std::size_t at; (at = find_umlaut(text)) != std::string_view::npos;) {
    out = copy_bytes(out, text.data(), at);
    std::string_view replacement = umlaut_replacement(text[at]);
    out = copy_bytes(out, replacement.data(), replacement.size());
    text.remove_prefix(at + 1);
  }
  return copy_bytes(out, text.data(), text.size());
}

}  // namespace dictprep
