#include "umlaut.h"

#include <gtest/gtest.h>

#include <string>

namespace dictprep {
namespace {

constexpr std::size_t none = std::string_view::npos;

TEST(FindUmlaut, FindsTheEarliestUmlautByte) {
  struct Case {
    std::string text;
    std::size_t at;
  };
  const Case cases[] = {
      {"", none},
      {"plain ASCII text that is longer than one vector of sixteen", none},
      {"Stra\xDF" "e", 4},
      {"\xC4\xD6\xDC", 0},
      {"abc\xFC", 3},                             // the last byte
      {"\x82\xDC", 1},                            // second byte of a double-byte character
      {"\xCA\xDF", 1},                            // half-width katakana
      {"Caf\xE9 cr\xE8me \xC0 la", none},         // bytes above 127 that are no umlauts
      {std::string(15, 'a') + "\xF6", 15},        // on the edge of a vector
      {std::string(16, 'a') + "\xE4", 16},
      {std::string(40, '\xC5') + "\xDF", 40},    // neighbours of the umlaut bytes
      {std::string("a\0\xD6", 3), 2},             // NUL is a data byte
  };
  for (const Case& c : cases) EXPECT_EQ(c.at, find_umlaut(c.text)) << c.text;
}

TEST(FindUmlaut, FindsEachOfTheSevenAndNoOtherByte) {
  for (int value = 0; value < 256; ++value) {
    std::string text(33, 'x');
    text[20] = static_cast<char>(value);
    bool expected = umlaut_bytes.find(static_cast<char>(value)) != std::string_view::npos;
    EXPECT_EQ(expected ? 20 : none, find_umlaut(text)) << value;
  }
}

TEST(UmlautReplacement, GivesTheTableInOrder) {
  const char* replacements[] = {"A^", "O^", "U^", "a^", "o^", "u^", "s|s"};
  for (std::size_t i = 0; i < umlaut_bytes.size(); ++i) {
    EXPECT_EQ(replacements[i], umlaut_replacement(umlaut_bytes[i]));
  }
}

}  // namespace
}  // namespace dictprep
