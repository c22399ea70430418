#include "byte_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "escape_scan.h"
#include "padded_text.h"

namespace dictprep {
namespace {

using testing::PaddedText;

constexpr std::size_t none = std::string_view::npos;
constexpr std::size_t vector_size = 16;  // the bytes one scan step looks at

struct ScanCase {
  std::string text;
  std::size_t at;
};

// Each case is scanned as a text of its own and as a padded line with the
// wanted bytes behind it, which only a scan past the end would find.
void expect_found(const ScanCase& c, std::size_t (*scan)(std::string_view), std::size_t (*scan_line)(PaddedLine),
                  char found_behind) {
  EXPECT_EQ(c.at, scan(c.text)) << c.text;
  if (scan_line != nullptr) {
    PaddedText line(c.text, found_behind);
    EXPECT_EQ(c.at, scan_line(line.line())) << c.text << ", as a padded line";
  }
}

std::size_t find_umlaut_in_text(std::string_view text) { return find_umlaut(text); }
std::size_t find_umlaut_in_line(PaddedLine line) { return find_umlaut(line); }

TEST(FindUmlaut, FindsTheEarliestUmlautByte) {
  const ScanCase cases[] = {
      {.text = "", .at = none},
      {.text = "plain ASCII text that is longer than one vector of sixteen", .at = none},
      {.text = "Stra\xDF" "e", .at = 4},
      {.text = "\xC4\xD6\xDC", .at = 0},
      {.text = "abc\xFC", .at = 3},                              // the last byte
      {.text = "\x82\xDC", .at = 1},                             // second byte of a double-byte character
      {.text = "\xCA\xDF", .at = 1},                             // half-width katakana
      {.text = "Caf\xE9 cr\xE8me \xC0 la", .at = none},          // bytes above 127 that are no umlauts
      {.text = std::string(vector_size - 1, 'a') + "\xF6", .at = vector_size - 1},  // on the edge of a vector
      {.text = std::string(vector_size, 'a') + "\xE4", .at = vector_size},
      {.text = std::string(40, '\xC5') + "\xDF", .at = 40},      // neighbours of the umlaut bytes
      {.text = std::string("a\0\xD6", 3), .at = 2},              // NUL is a data byte
  };
  for (const ScanCase& c : cases) expect_found(c, find_umlaut_in_text, find_umlaut_in_line, '\xE4');
}

TEST(FindUmlaut, FindsEachOfTheSevenAndNoOtherByte) {
  const std::string umlauts = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";  // Ä Ö Ü ä ö ü ß
  constexpr std::size_t place = 20;
  for (int value = 0; value < 256; ++value) {
    std::string text(33, 'x');
    text[place] = static_cast<char>(value);
    bool expected = umlauts.find(static_cast<char>(value)) != std::string::npos;
    expect_found({.text = text, .at = expected ? place : none}, find_umlaut_in_text, find_umlaut_in_line, '\xE4');
  }
}

std::size_t find_tab_or_blank_in_text(std::string_view text) { return find_tab_or_blank(text); }
std::size_t find_tab_or_blank_in_line(PaddedLine line) { return find_tab_or_blank(line); }

TEST(FindTabOrBlank, FindsTheFirstOfEither) {
  const ScanCase cases[] = {
      {.text = "", .at = none},
      {.text = "Apfel\tapple", .at = 5},
      {.text = "Apfel apple", .at = 5},
      {.text = "Apfel x\ty", .at = 5},
      {.text = "\tApfel", .at = 0},
      {.text = "Apfel\x81\x40rot", .at = none},                  // a full-width blank is no blank
      {.text = std::string(vector_size, 'k') + " g", .at = vector_size},
      {.text = std::string(vector_size + 3, 'k') + "\t", .at = vector_size + 3},  // in the last, overlapping step
      {.text = std::string("A\0b c", 5), .at = 3},
      // Where a padded line's steps of 32 begin and end.
      {.text = std::string(31, 'k') + "\t", .at = 31},
      {.text = std::string(32, 'k') + " ", .at = 32},
      {.text = std::string(33, 'k') + "\t", .at = 33},
      {.text = std::string(63, 'k') + " x", .at = 63},
      {.text = std::string(64, 'k') + "\t", .at = 64},
      {.text = std::string(32, 'k'), .at = none},
      {.text = std::string(64, 'k'), .at = none},
      {.text = std::string(100, 'k'), .at = none},
  };
  for (const ScanCase& c : cases) expect_found(c, find_tab_or_blank_in_text, find_tab_or_blank_in_line, ' ');
}

struct SameBytesCase {
  std::string a;
  std::string b;
  bool same;
};

// Each pair with other bytes behind each line, which only a comparison past
// the ends would see.
TEST(SameBytes, ComparesTheLinesBytesOnly) {
  const std::string sixteen(vector_size, 'k');
  const SameBytesCase cases[] = {
      {.a = "", .b = "", .same = true},
      {.a = "Apfel", .b = "Apfel", .same = true},
      {.a = "Apfel", .b = "Apfeu", .same = false},
      {.a = "Apfel", .b = "Apfel\n", .same = false},
      {.a = "\x82\xA0" "A", .b = "\x82\xA1" "A", .same = false},
      {.a = sixteen, .b = sixteen, .same = true},
      {.a = sixteen, .b = sixteen.substr(1) + "j", .same = false},  // the last byte of one step
      {.a = sixteen + "x", .b = sixteen + "x", .same = true},
      {.a = sixteen + "x", .b = sixteen + "y", .same = false},
      {.a = std::string("A\0b", 3), .b = std::string("A\0c", 3), .same = false},
  };
  for (const SameBytesCase& c : cases) {
    PaddedText a(c.a, 'x'), b(c.b, 'y');
    EXPECT_EQ(c.same, same_bytes(a.line(), b.line())) << c.a << " | " << c.b;
    EXPECT_EQ(c.same, same_bytes(b.line(), a.line())) << c.b << " | " << c.a;
  }
}

TEST(LineFeedBits, MarksEveryLineFeedOfSixtyFourBytes) {
  constexpr std::size_t block = 64;
  std::string bytes(block + vector_size, '\n');  // line feeds behind the 64 bytes must not count
  for (std::size_t i = 0; i < block; ++i) bytes[i] = (i % 3 == 0 || i == block - 1) ? '\n' : 'x';
  std::uint64_t expected = 0;
  for (std::size_t i = 0; i < block; i += 3) expected |= std::uint64_t{1} << i;
  expected |= std::uint64_t{1} << (block - 1);
  EXPECT_EQ(expected, line_feed_bits(bytes.data()));
  EXPECT_EQ(0u, line_feed_bits(std::string(block, '\r').data()));
}

// Each step of sixteen or 64 bytes at every offset of a text that holds
// every byte value at every place: its bits are its byte test's, and a copy
// copies sixteen bytes exactly.
TEST(ByteSteps, MarkWhatTheirByteTestSays) {
  std::string text(512, '\0');
  for (std::size_t i = 0; i < 256; ++i) {
    text[i] = static_cast<char>(i);
    text[256 + i] = static_cast<char>(i * 7 % 256);
  }
  auto bits_where = [&](std::size_t from, std::size_t count, auto holds) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) bits |= std::uint64_t{holds(text[from + i])} << i;
    return bits;
  };
  auto is_high = [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; };
  auto is_escape = [](char byte) { return byte == '\x1B'; };
  auto is_line_feed = [](char byte) { return byte == '\n'; };
  for (std::size_t at = 0; at + vector_size <= text.size(); at += 5) {
    SCOPED_TRACE("at " + std::to_string(at));
    const char* from = text.data() + at;
    ConsoleBytes bytes = console_bytes(from);
    EXPECT_EQ(bits_where(at, vector_size, is_high), bytes.high);
    EXPECT_EQ(bits_where(at, vector_size, is_escape), bytes.escapes);

    char copy[vector_size + 2];
    std::memset(copy, '#', sizeof copy);
    ConsoleBytes copied = copy_sixteen(copy + 1, from);
    EXPECT_EQ(std::string(from, vector_size), std::string(copy + 1, vector_size));
    EXPECT_EQ("##", std::string() + copy[0] + copy[vector_size + 1]);
    EXPECT_EQ(bytes.high, copied.high);
    EXPECT_EQ(bytes.escapes, copied.escapes);

    std::memset(copy, '#', sizeof copy);
    EXPECT_EQ(bits_where(at, vector_size, is_umlaut_byte), copy_sixteen_umlauts(copy + 1, from));
    EXPECT_EQ(std::string(from, vector_size), std::string(copy + 1, vector_size));
    EXPECT_EQ("##", std::string() + copy[0] + copy[vector_size + 1]);

    for (int value = 0; value < 256; ++value) {
      const char wanted = static_cast<char>(value);
      ASSERT_EQ(bits_where(at, vector_size, [&](char byte) { return byte == wanted; }), bytes_equal_to(from, wanted))
          << "byte " << value;
    }

    if (at + 64 <= text.size()) {
      LineFeedsAndUmlauts both = line_feed_and_umlaut_bits(from);
      EXPECT_EQ(bits_where(at, 64, is_line_feed), both.line_feeds);
      EXPECT_EQ(bits_where(at, 64, is_umlaut_byte), both.umlauts);
      EXPECT_EQ(both.line_feeds, line_feed_bits(from));
    }
  }
}

}  // namespace
}  // namespace dictprep
