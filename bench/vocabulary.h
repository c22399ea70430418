#pragma once

#include <span>
#include <string_view>

namespace dictprep::bench {

// Word parts for made-up headwords and glosses, written in UTF-8 here and
// converted to code page 1252 and Shift-JIS when the generator starts. The
// plain lists hold no umlaut and no ß, so a headword has an umlaut byte only
// where a part of an umlaut list was chosen.
struct GermanParts {
  std::span<const std::string_view> plain;
  std::span<const std::string_view> umlaut;
};

GermanParts noun_stems();        // capitalised
GermanParts noun_suffixes();
GermanParts verb_prefixes();
GermanParts verb_stems();
GermanParts adjective_stems();
GermanParts adjective_suffixes();

std::span<const std::string_view> japanese_nouns();
std::span<const std::string_view> japanese_verbs();
std::span<const std::string_view> japanese_adjectives();
std::span<const std::string_view> japanese_labels();  // usage labels such as （口語）

}  // namespace dictprep::bench
