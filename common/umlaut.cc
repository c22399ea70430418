#include "umlaut.h"

#include "byte_scan.h"
#include "short_copy.h"

namespace dictprep {

namespace {

// A lambda rather than a function, so that the scans inline it.
#if defined(__SSE2__)
constexpr auto umlauts_in = [](__m128i chunk) {
  // Setting bit 5 folds each capital onto its small letter (C4 to E4, D6 to
  // F6, DC to FC), so four comparisons cover the seven bytes.
  const __m128i fold = _mm_set1_epi8(0x20);
  const __m128i ae = _mm_set1_epi8('\xE4'), oe = _mm_set1_epi8('\xF6');
  const __m128i ue = _mm_set1_epi8('\xFC'), sz = _mm_set1_epi8('\xDF');
  __m128i folded = _mm_or_si128(chunk, fold);
  return byte_mask(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(folded, ae), _mm_cmpeq_epi8(folded, oe)),
                                _mm_or_si128(_mm_cmpeq_epi8(folded, ue), _mm_cmpeq_epi8(chunk, sz))));
};
#else
constexpr auto umlauts_in = [](auto) { return 0u; };
#endif

}  // namespace

std::size_t find_umlaut(std::string_view text) { return find_first_byte(text, is_umlaut_byte, umlauts_in); }

std::size_t find_umlaut_in_line(std::string_view line) {
  return find_first_byte_padded(line, is_umlaut_byte, umlauts_in);
}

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
    copy_bytes(out, text.data(), at);
    std::string_view replacement = umlaut_replacement(text[at]);
    copy_bytes(out + at, replacement.data(), replacement.size());
    out += at + replacement.size();
    text.remove_prefix(at + 1);
  }
  copy_bytes(out, text.data(), text.size());
  return out + text.size();
}

void append_transliterated(std::string& out, std::string_view text) {
  // Room for the longest result at once, and for the padding a line kept is
  // given: a long line is then not copied again and again as it grows, and
  // only the part written takes memory.
  out.reserve(out.size() + 3 * text.size() + spill_bytes);
  for (std::size_t at; (at = find_umlaut(text)) != std::string_view::npos;) {
    out.append(text.substr(0, at));
    out.append(umlaut_replacement(text[at]));
    text.remove_prefix(at + 1);
  }
  out.append(text);
}

}  // namespace dictprep
