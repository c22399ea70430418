#include "byte_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "escape_scan.h"
#include "padded_text.h"
#include "umlaut.h"

namespace dictprep {
namespace {

using testkit::PaddedText;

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
      EXPECT_EQ(bits_where(at, 64, is_line_feed), line_feed_bits(from));
    }
  }
}

}  // namespace
}  // namespace dictprep
