/*
 * Checks the replacement of single umlaut bytes, then of whole texts, where the result must end
 * with the text although the copying works in blocks of sixteen bytes.
 */
#include "transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "padded_text.h"

namespace dictprep {
namespace {

TEST(UmlautReplacement, GivesEachUmlautItsString) {
  struct Case {
    char umlaut;
    const char* replacement;
  };
  const Case cases[] = {
      {.umlaut = '\xC4', .replacement = "A^"}, {.umlaut = '\xD6', .replacement = "O^"},
      {.umlaut = '\xDC', .replacement = "U^"}, {.umlaut = '\xE4', .replacement = "a^"},
      {.umlaut = '\xF6', .replacement = "o^"}, {.umlaut = '\xFC', .replacement = "u^"},
      {.umlaut = '\xDF', .replacement = "s|s"},
  };
  // Compared by content, since one side is a string_view; the replacement names the case on
  // failure.
  for (const Case& c : cases) EXPECT_EQ(c.replacement, umlaut_replacement(c.umlaut)) << c.replacement;
}

TEST(Transliterate, ReplacesEveryUmlautByteInOnePass) {
  struct Case {
    std::string text, transliterated;
  };
  // "Stra\xDF" "e" is split because a hex escape would take the e as a further digit.
  const Case cases[] = {
      {.text = "", .transliterated = ""},
      {.text = "Hund\n", .transliterated = "Hund\n"},
      {.text = "Stra\xDF" "e\n", .transliterated = "Stras|se\n"},
      {.text = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF", .transliterated = "A^O^U^a^o^u^s|s"},
      {.text = "\x82\xDC|\xCA\xDF", .transliterated = "\x82U^|\xCAs|s"},  // Shift-JIS bytes alike
      {.text = std::string(100, '\xDF'), .transliterated = [] {
         // The longest growth: 100 bytes become 300, and each replacement starts the next block
         // one input byte on.
         std::string all;
         for (int i = 0; i < 100; ++i) all += "s|s";
         return all;
       }()},
  };
  for (const Case& c : cases) {
    // Umlaut bytes behind the text, which a scan too far would replace.
    testkit::PaddedText text(c.text, '\xDF');
    std::string out(3 * c.text.size() + spill_bytes + 1, '#');  // a byte past the most it may write
    char* end = transliterate(out.data(), text.line());
    // Only up to `end`: a block copy may leave other bytes behind it.
    EXPECT_BYTES(c.transliterated, std::string(out.data(), end));
    EXPECT_EQ('#', out.back());
  }
}

}  // namespace
}  // namespace dictprep
