/*
 * Checks the conversion of console text to Unicode at two levels. Single text parts are compared
 * with literal UTF-8 and UTF-16, which settles how each code decodes. Whole prints then go through
 * put_utf8_print and are compared with the same text split by ConsoleParts and converted part by
 * part, on chosen boundaries and on random bytes. Prints with an escape other than ESC M must be
 * refused. The encoders for single characters are tested last, at the edges of each encoded
 * length.
 */
#include "console_unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bytes.h"
#include "unicode_encode.h"

namespace dictprep {
namespace {

using Kind = ConsolePartKind;

// Gives the converter its full worst-case room, then cuts the string to the end it returns. The
// room must not be trimmed to the expected text: the converter stores four or sixteen bytes at a
// time and may write past its own end.
std::string as_utf8(Kind kind, std::string_view bytes) {
  std::string out(utf8_room(bytes.size()), '\0');
  out.resize(static_cast<std::size_t>(put_utf8_text(out.data(), {kind, bytes}) - out.data()));
  return out;
}

// One unit per byte is room enough, since a byte makes at most one character and none here needs a
// surrogate pair.
std::u16string as_utf16(Kind kind, std::string_view bytes) {
  std::u16string out(utf16_room(bytes.size()), u'\0');
  out.resize(static_cast<std::size_t>(put_utf16_text(out.data(), {kind, bytes}) - out.data()));
  return out;
}

TEST(ConsoleUnicode, TextPartsBecomeUtf8AndUtf16) {
  struct Case {
    Kind kind;
    std::string bytes;
    std::string utf8;
    std::u16string utf16;
  };
  // At 21 bytes it puts the character behind it at offset 5 of the second sixteen, so the ASCII
  // before it in that chunk has to be kept and the ASCII after it picked up again.
  const std::string long_ascii = "Krankenhausverwaltung";  // beyond one vector step
  // A lead byte without a fitting trail costs only itself: in 82 20 78 the pair lookup finds
  // nothing, 82 becomes U+FFFD, and the space and x are still read as characters.
  const Case cases[] = {
      {.kind = Kind::shift_jis, .bytes = "C:\\dict\\~1 a~b", .utf8 = "C:\\dict\\~1 a~b", .utf16 = u"C:\\dict\\~1 a~b"},
      {.kind = Kind::shift_jis, .bytes = "\xB6\xBD\xDE", .utf8 = "ｶｽﾞ", .utf16 = u"ｶｽﾞ"},
      {.kind = Kind::shift_jis, .bytes = "RET=\x95\xCF\x8A\xB7", .utf8 = "RET=変換", .utf16 = u"RET=変換"},
      // Trail bytes that are ASCII letters and the backslash.
      {.kind = Kind::shift_jis, .bytes = "\x83\x5C\x95\x5C\x82\x60", .utf8 = "ソ表Ａ", .utf16 = u"ソ表Ａ"},
      {.kind = Kind::shift_jis, .bytes = "\xF0\x40", .utf8 = "\uE000", .utf16 = u"\uE000"},
      {.kind = Kind::shift_jis, .bytes = "\x80|\xA0|\xFD|\xFF", .utf8 = "�|�|�|�", .utf16 = u"�|�|�|�"},
      {.kind = Kind::shift_jis, .bytes = "\x82 x", .utf8 = "� x", .utf16 = u"� x"},
      {.kind = Kind::shift_jis, .bytes = "\x82\xA0\x82", .utf8 = "あ�", .utf16 = u"あ�"},
      {.kind = Kind::shift_jis, .bytes = "\x85\x82\xA0", .utf8 = "�あ", .utf16 = u"�あ"},  // 85 82 is none
      {.kind = Kind::shift_jis,
       .bytes = long_ascii + "\x8F\x64" + long_ascii,
       .utf8 = long_ascii + "重" + long_ascii,
       .utf16 = u"Krankenhausverwaltung重Krankenhausverwaltung"},
      {.kind = Kind::shift_jis, .bytes = std::string("a\0b", 3), .utf8 = std::string("a\0b", 3), .utf16 = {u"a\0b", 3}},
      {.kind = Kind::shift_jis, .bytes = "", .utf8 = "", .utf16 = u""},
      {.kind = Kind::code_page_1252, .bytes = "K\xE4se", .utf8 = "Käse", .utf16 = u"Käse"},
      {.kind = Kind::code_page_1252, .bytes = "\xDC" "bung", .utf8 = "Übung", .utf16 = u"Übung"},
      {.kind = Kind::code_page_1252, .bytes = "Gr\xF6\xDF" "e", .utf8 = "Größe", .utf16 = u"Größe"},
      {.kind = Kind::code_page_1252, .bytes = "\x80 \x8A\x9F\x85", .utf8 = "€ ŠŸ…", .utf16 = u"€ ŠŸ…"},
      {.kind = Kind::code_page_1252, .bytes = "\x81\x8D\x8F\x90\x9D", .utf8 = "�����", .utf16 = u"�����"},
      // A Shift-JIS pair in a headword is two Windows characters.
      {.kind = Kind::code_page_1252, .bytes = "\x82\xA0\\~", .utf8 = "‚\u00A0\\~", .utf16 = u"‚\u00A0\\~"},
      {.kind = Kind::code_page_1252,
       .bytes = long_ascii + "\xE9" + long_ascii,
       .utf8 = long_ascii + "é" + long_ascii,
       .utf16 = u"KrankenhausverwaltungéKrankenhausverwaltung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testkit::hexdump(c.bytes));
    EXPECT_BYTES(c.utf8, as_utf8(c.kind, c.bytes));
    EXPECT_EQ(c.utf16, as_utf16(c.kind, c.bytes));
  }
}

// A print as its parts give it: what the one pass must match.
std::string by_parts(std::string_view text, std::span<const TextSpan> headwords) {
  ConsoleParts parts;
  std::string out;
  // Escape parts are no text and go in unchanged, as the one pass copies ESC M.
  for (const ConsolePart& part : parts.split(text, headwords)) out += part.is_text() ? as_utf8(part.kind, part.bytes) : std::string(part.bytes);
  return out;
}

// Null becomes nullopt, which keeps a refused print apart from an empty one that was converted.
std::optional<std::string> in_one_pass(std::string_view text, std::span<const TextSpan> headwords) {
  std::string out(utf8_room(text.size()), '\0');
  char* end = put_utf8_print(out.data(), text, headwords);
  if (end == nullptr) return std::nullopt;
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

TEST(ConsoleUnicode, APrintInOnePassIsWhatItsPartsShow) {
  struct Case {
    const char* name;
    std::string text;
    // Byte offsets in order and without overlap, as the pass takes marks from the front and does
    // not go back.
    std::vector<TextSpan> headwords;
  };
  // One byte short of a chunk, so what follows it starts at offset 15. With "x" and a pair behind
  // it the text is 18 bytes: the tail is read as bytes 2 to 17, and the 14 already copied are
  // masked out of the findings.
  const std::string fifteen = "0123456789abcde";
  std::string every_byte;  // all 256 as a headword: runs of sixteen, of four, and single bytes
  // ESC is replaced because the byte after it would be 1C, not M, and the whole print would be
  // refused.
  for (unsigned byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte == 0x1B ? 'M' : byte));
  // A mark's edge cuts a pair in two. With 82 at 2, A0 at 3 and a mark from 3, 82 becomes U+FFFD
  // and A0 a Windows no-break space; in the case ending a headword, 82 is a Windows quotation mark
  // and A0 becomes U+FFFD. Both cases of a headword ending in a sixteen also stop between 82 and
  // A0. An empty mark cuts nothing, so that pair stays whole.
  const Case cases[] = {
      {.name = "high byte last of sixteen", .text = fifteen + "\xE4" + fifteen, .headwords = {}},
      {.name = "high byte first of the next sixteen", .text = fifteen + "f\xE4" + fifteen, .headwords = {}},
      {.name = "pair across sixteen", .text = fifteen + "\x82\xA0" + fifteen, .headwords = {}},
      {.name = "pair at the very end", .text = fifteen + "x\x82\xA0", .headwords = {}},
      {.name = "lead byte at the very end", .text = fifteen + "xy\x82", .headwords = {}},
      {.name = "ASCII between pairs, past sixteen",
       .text = "\x8F\x64" + fifteen + "\x82\xA0" + fifteen + fifteen + "\x82\x41z",
       .headwords = {}},
      {.name = "ASCII between pairs near the end", .text = "\x8F\x64" + fifteen + "\x82\xA0xyz", .headwords = {}},
      {.name = "headword ending mid-sixteen",
       .text = "\x1BMK\xE4se und Br\xF6tchen\x82\xA0\r\n",
       .headwords = {{.begin = 2, .end = 20}}},
      {.name = "headword ending in the last sixteen",
       .text = "\x1BM" + fifteen + fifteen + "\xE4\x82\xA0\r\n",
       .headwords = {{.begin = 2, .end = 34}}},
      {.name = "lead byte before a headword", .text = "ab\x82\xA0" "cd", .headwords = {{.begin = 3, .end = 6}}},
      {.name = "lead byte ending a headword", .text = "x\x82\xA0y", .headwords = {{.begin = 1, .end = 2}}},
      {.name = "empty headword inside a pair", .text = fifteen + "\x82\xA0", .headwords = {{.begin = 16, .end = 16}}},
      {.name = "two headwords, Shift-JIS between",
       .text = "\x1BM\xE4\x82\xA0\xF6" + fifteen + "\xFC\r\n",
       .headwords = {{.begin = 2, .end = 3}, {.begin = 5, .end = 22}}},
      {.name = "every byte in a headword", .text = "\x1BM" + every_byte + "\r\n", .headwords = {{.begin = 2, .end = 258}}},
      {.name = "ESC M as the last of sixteen", .text = fifteen + "\x1BM\xE4", .headwords = {}},
      {.name = "ESC M inside a headword", .text = "\xE4\x1BM\xF6", .headwords = {{.begin = 0, .end = 4}}},
      {.name = "short ASCII", .text = "\x1BMhund\r\n", .headwords = {{.begin = 2, .end = 6}}},
      {.name = "short, high", .text = "\x1BMb\xE4r\r\n", .headwords = {{.begin = 2, .end = 5}}},
      {.name = "empty", .text = "", .headwords = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> shown = in_one_pass(c.text, c.headwords);
    // Each escape in these cases is ESC M, so a refusal is itself a failure.
    ASSERT_TRUE(shown.has_value());
    EXPECT_BYTES(by_parts(c.text, c.headwords), *shown);
  }
}

TEST(ConsoleUnicode, APrintWithAnyOtherEscapeIsLeftToTheParts) {
  // The high byte at offset 2 ends the plain copying in the first chunk, so the rest must be
  // searched for escapes before it is converted. The escape appended at 43 is found in the last
  // sixteen bytes when the text ends at 48, and in the loop over whole chunks when more text
  // follows.
  const std::string long_text = "\x1BM\xE4" + std::string(40, 'x');
  // An ESC as the last byte is refused too, since it may be the start of a longer escape.
  for (const std::string& text : std::vector<std::string>{"x\x1B[>5h", "x\x1B[>", "x\x1B", "\x1Bx", "\x82\xA0\x1B[>5l", long_text + "\x1B[>5l",
                           long_text + "\x1B[>5lyyyyyyyyyyyyyyyyyyyy", "\xE4\x1B"}) {
    EXPECT_FALSE(in_one_pass(text, {}).has_value()) << testkit::hexdump(text);
  }
}

TEST(ConsoleUnicode, RandomPrintsInOnePassAreWhatTheirPartsShow) {
  // Few values, so that pairs, broken pairs and ESC M turn up often: 40 is a trail byte but also
  // ASCII, and 81, 82, 9F and E4 can lead a pair or be single Windows characters.
  const char alphabet[] = {'a', 'M', '\x1B', '\x40', '\x81', '\x82', '\x9F', '\xA0', '\xE4', '\xFC', '\x8D', '\r'};
  // A fixed seed repeats the same texts in each run, so a failure can be reproduced.
  std::mt19937 random(1252);
  for (int round = 0; round < 3000; ++round) {
    // Lengths from 0 to 69 reach the padded short path, the overlapping tail and several whole
    // chunks.
    std::string text(random() % 70, ' ');
    for (char& byte : text) byte = alphabet[random() % sizeof alphabet];
    std::vector<TextSpan> headwords;
    // Each mark starts 0 to 19 bytes after the last one's end and is up to 29 long, clipped to the
    // text. A mark 0 to 12 and a step of 5 put the next at 17. Marks may be empty or touch, but do
    // not overlap.
    for (std::size_t at = 0; at < text.size(); at += random() % 20) {
      std::size_t end = std::min(text.size(), at + random() % 30);
      headwords.push_back({.begin = at, .end = end});
      at = end;
    }
    SCOPED_TRACE(testkit::hexdump(text));
    // Random text often holds an ESC without M; such prints are passed over here.
    if (std::optional<std::string> shown = in_one_pass(text, headwords)) {
      EXPECT_BYTES(by_parts(text, headwords), *shown);
    }
  }
}

TEST(UnicodeEncode, WritesEachLengthOfUtf8AndUtf16) {
  struct Case {
    char32_t code;
    std::string utf8;
    std::u16string utf16;
  };
  // Pairs of neighbours where the length changes: 7F and 80, 7FF and 800. For the surrogates,
  // 1F600 less 10000 is F600, whose upper bits 3D give D83D and whose low ten bits 200 give DE00.
  const Case cases[] = {
      {.code = U'\0', .utf8 = std::string(1, '\0'), .utf16 = std::u16string(1, u'\0')},
      {.code = U'\x7F', .utf8 = "\x7F", .utf16 = {0x007F}},
      {.code = U'\x80', .utf8 = "\xC2\x80", .utf16 = {0x0080}},
      {.code = U'\u07FF', .utf8 = "\xDF\xBF", .utf16 = {0x07FF}},
      {.code = U'\u0800', .utf8 = "\xE0\xA0\x80", .utf16 = {0x0800}},
      {.code = U'\uFFFD', .utf8 = "\xEF\xBF\xBD", .utf16 = {0xFFFD}},
      {.code = U'\U00010000', .utf8 = "\xF0\x90\x80\x80", .utf16 = {0xD800, 0xDC00}},
      {.code = U'\U0001F600', .utf8 = "\xF0\x9F\x98\x80", .utf16 = {0xD83D, 0xDE00}},
      {.code = U'\U0010FFFF', .utf8 = "\xF4\x8F\xBF\xBF", .utf16 = {0xDBFF, 0xDFFF}},
  };
  for (const Case& c : cases) {
    char utf8[4];
    char16_t utf16[2];
    // The encoder writes no terminator, so the string is built from the buffer's start and the
    // returned end.
    EXPECT_BYTES(c.utf8, std::string(utf8, put_utf8(utf8, c.code))) << static_cast<unsigned>(c.code);
    EXPECT_EQ(c.utf16, std::u16string(utf16, put_utf16(utf16, c.code))) << static_cast<unsigned>(c.code);
  }
}

}  // namespace
}  // namespace dictprep
