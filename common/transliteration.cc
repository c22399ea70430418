#include "transliteration.h"

#include <array>
#include <bit>
#include <cstring>

#include "byte_scan.h"
#include "umlaut.h"

namespace dictprep {

namespace {

// An umlaut byte's replacement in four bytes, so that it is stored with one
// move whatever its size.
struct SpelledOut {
  char bytes[4];
  std::size_t size;
};

constexpr std::array<SpelledOut, 256> spelled_out = [] {
  constexpr std::string_view replacements[] = {"A^", "O^", "U^", "a^", "o^", "u^", "s|s"};
  std::array<SpelledOut, 256> table{};
  for (std::size_t i = 0; i < umlaut_bytes.size(); ++i) {
    SpelledOut& entry = table[static_cast<unsigned char>(umlaut_bytes[i])];
    for (std::size_t k = 0; k < replacements[i].size(); ++k) entry.bytes[k] = replacements[i][k];
    entry.size = replacements[i].size();
  }
  return table;
}();

}  // namespace

std::string_view umlaut_replacement(char umlaut_byte) {
  const SpelledOut& entry = spelled_out[static_cast<unsigned char>(umlaut_byte)];
  return {entry.bytes, entry.size};
}

char* transliterate(char* out, PaddedLine text) {
  const char* in = text.data();
  const char* const end = in + text.size();
  // Sixteen bytes at a time copied as they are, up to the first umlaut byte
  // among them; its replacement goes over the copy of it. The bit above the
  // sixteen stands for "none": one test of its place against the bytes left
  // ends the text, whether at an umlaut byte behind it or at none.
  for (;;) {
    auto left = static_cast<std::size_t>(end - in);
    auto at = static_cast<std::size_t>(std::countr_zero(copy_sixteen_umlauts(out, in) | 1u << 16));
    if (at >= left) return out + left;
    if (at == 16) {
      in += 16;
      out += 16;
      continue;
    }
    const SpelledOut& replacement = spelled_out[static_cast<unsigned char>(in[at])];
    std::memcpy(out + at, replacement.bytes, sizeof replacement.bytes);
    out += at + replacement.size;
    in += at + 1;
  }
}

}  // namespace dictprep
