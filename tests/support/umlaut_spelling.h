#pragma once

#include <string>
#include <string_view>

// The seven umlaut bytes of code page 1252 and their ASCII spellings, as the
// tests expect them, apart from the programs' own table.
namespace dictprep::testkit {

struct UmlautSpelling {
  char byte;
  std::string_view spelling;
};

inline constexpr UmlautSpelling umlaut_spellings[] = {
    {.byte = '\xC4', .spelling = "A^"},   // Ä
    {.byte = '\xD6', .spelling = "O^"},   // Ö
    {.byte = '\xDC', .spelling = "U^"},   // Ü
    {.byte = '\xE4', .spelling = "a^"},   // ä
    {.byte = '\xF6', .spelling = "o^"},   // ö
    {.byte = '\xFC', .spelling = "u^"},   // ü
    {.byte = '\xDF', .spelling = "s|s"},  // ß
};

// The spelling of `byte`; empty for every byte that is no umlaut byte.
std::string_view umlaut_spelling(char byte);

// `text` with every umlaut byte spelled out, every other byte as it is.
std::string spelled_out(std::string_view text);

}  // namespace dictprep::testkit
