/*
 * Checks how ConsoleParts cuts prints into text runs and escapes, and how its scan classes a print
 * without cutting it. The two tables give each case a fresh object, since bytes held back from one
 * print would change the result of the next. The tests of the cursor state and of held bytes do
 * the opposite: they send several prints through one object, so the order of their calls matters.
 */
#include "console_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

using Kind = ConsolePartKind;

// An owning copy of a ConsolePart, without its `argument`, which these tests therefore do not
// compare.
struct Part {
  Kind kind;
  std::string bytes;
  friend bool operator==(const Part&, const Part&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Part& part) {
    return out << static_cast<int>(part.kind) << ":" << testkit::hexdump(part.bytes);
  }
};

// The bytes are copied because the parts are views, valid only until the next split.
std::vector<Part> split(ConsoleParts& parts, std::string_view text, std::vector<TextSpan> headwords = {}) {
  std::vector<Part> got;
  for (const ConsolePart& part : parts.split(text, headwords)) got.push_back({part.kind, std::string(part.bytes)});
  return got;
}

TEST(ConsoleParts, CutsAPrintIntoTextRunsAndEscapes) {
  struct Case {
    std::string text;
    std::vector<TextSpan> headwords = {};
    std::vector<Part> parts;
  };
  const std::string blanks(20, ' ');
  // Marks are byte offsets into the whole text, escapes counted, with `end` exclusive. In the case
  // with a headword's own escapes the mark runs from 1 to 14; the hide escape takes bytes 2 to 6,
  // and the rest from 7 on is still the headword's. A lone ESC at the end of a text is held back
  // and so is in no part.
  const Case cases[] = {
      {.text = "GLOSTAB  start\x1B[>5h\r\n\r\n",
       .parts = {{Kind::shift_jis, "GLOSTAB  start"}, {Kind::hide_cursor, "\x1B[>5h"}, {Kind::shift_jis, "\r\n\r\n"}}},
      {.text = "\x1BMkase" + blanks + "\r\n",
       .headwords = {{.begin = 2, .end = 6}},
       .parts = {{Kind::reverse_index, "\x1BM"}, {Kind::code_page_1252, "kase"}, {Kind::shift_jis, blanks + "\r\n"}}},
      {.text = "\x1BMGLOSTAB  end \x1B[>5l\r\n",
       .parts = {{Kind::reverse_index, "\x1BM"},
                 {Kind::shift_jis, "GLOSTAB  end "},
                 {Kind::show_cursor, "\x1B[>5l"},
                 {Kind::shift_jis, "\r\n"}}},
      // UMLSWAP2's question: the line and the output so far.
      {.text = "+K\xE4se\r\n\r\n'K'\r\nRET=\x95\xCF\x8A\xB7\r\n",
       .headwords = {{.begin = 1, .end = 7}, {.begin = 10, .end = 11}},
       .parts = {{Kind::shift_jis, "+"},
                 {Kind::code_page_1252, "K\xE4se\r\n"},
                 {Kind::shift_jis, "\r\n'"},
                 {Kind::code_page_1252, "K"},
                 {Kind::shift_jis, "'\r\nRET=\x95\xCF\x8A\xB7\r\n"}}},
      // A headword's own escapes act as the program's do.
      {.text = "+a\x1B[>5hb\x1B[2J\r\n",
       .headwords = {{.begin = 1, .end = 14}},
       .parts = {{Kind::shift_jis, "+"},
                 {Kind::code_page_1252, "a"},
                 {Kind::hide_cursor, "\x1B[>5h"},
                 {Kind::code_page_1252, "b\x1B[2J\r\n"}}},
      {.text = "\x1B[>5x\x1B[>6h\x1B", .parts = {{Kind::shift_jis, "\x1B[>5x\x1B[>6h"}}},
      {.text = "=\r\n", .headwords = {{.begin = 1, .end = 1}}, .parts = {{Kind::shift_jis, "=\r\n"}}},
      {.text = "\x82\xA0", .headwords = {{.begin = 1, .end = 1}}, .parts = {{Kind::shift_jis, "\x82\xA0"}}},
      {.text = "", .parts = {}},
  };
  for (const Case& c : cases) {
    ConsoleParts parts;
    EXPECT_EQ(c.parts, split(parts, c.text, c.headwords)) << testkit::hexdump(c.text);
  }
}

TEST(ConsoleParts, KeepsTheCursorState) {
  ConsoleParts parts;
  EXPECT_FALSE(parts.cursor_hidden());
  split(parts, "GLOSTAB  start\x1B[>5h\r\n\r\n");
  EXPECT_TRUE(parts.cursor_hidden());
  EXPECT_TRUE(parts.hid_cursor());
  // A print without a cursor escape leaves the cursor hidden, but hid_cursor speaks of the last
  // print only and turns false.
  split(parts, "\x1BMhund\r\n");
  EXPECT_TRUE(parts.cursor_hidden());
  EXPECT_FALSE(parts.hid_cursor());
  split(parts, "\x1B[>5h\x1B[>5l");
  EXPECT_TRUE(parts.hid_cursor());
  EXPECT_FALSE(parts.cursor_hidden());
}

TEST(ConsoleParts, AnEscapeStartAtTheEndIsJoinedToTheNextPrint) {
  ConsoleParts parts;
  // The mark covers all four bytes, yet only x comes out: the other three are held back. They move
  // the next print's mark from 3 to 6, where the umlaut byte stands in the joined text.
  EXPECT_EQ((std::vector<Part>{{Kind::code_page_1252, "x"}}), split(parts, "x\x1B[>", {{.begin = 0, .end = 4}}));
  // The headwords of the next print move behind the bytes held back.
  EXPECT_EQ((std::vector<Part>{{Kind::hide_cursor, "\x1B[>5h"}, {Kind::shift_jis, "+"}, {Kind::code_page_1252, "\xE4"}}),
            split(parts, "5h+\xE4", {{.begin = 3, .end = 4}}));
  EXPECT_TRUE(parts.cursor_hidden());
  EXPECT_EQ(std::vector<Part>{}, split(parts, "\x1B"));
  EXPECT_EQ((std::vector<Part>{{Kind::reverse_index, "\x1BM"}, {Kind::shift_jis, "x"}}), split(parts, "Mx"));
  EXPECT_EQ(std::vector<Part>{}, split(parts, "\x1B["));
  EXPECT_EQ("\x1B[", parts.take_held());
  EXPECT_EQ("", parts.take_held());
  // Had take_held left the bytes in place, they would come out here in front of 5h.
  EXPECT_EQ((std::vector<Part>{{Kind::shift_jis, "5h"}}), split(parts, "5h"));
}

TEST(ConsoleParts, TellsThePrintsThatNeedNoCutting) {
  struct Case {
    std::string text;
    PrintShape shape;
    std::size_t high_begin = 0;
  };
  const std::string a15(15, 'a'), a20(20, 'a'), a40(40, 'a');
  // The lengths place the escapes around the scan's steps of sixteen. After a15 the ESC is byte
  // 15, the last of the first step, and its [ is already in the second. With a20 and one more byte
  // the last step starts at 5 and skips the 11 bytes already seen, so the umlaut byte is found at
  // 16 + 4 = 20. The text ending in 5x is no start of a cursor escape, being as long as a whole
  // one.
  const Case cases[] = {
      {.text = "", .shape = PrintShape::ascii},
      {.text = "\x1BMhund" + a20 + "\r\n", .shape = PrintShape::ascii},
      {.text = "\x1BM" + a40 + "\x1BM\x1B[2J\x1B[>5x", .shape = PrintShape::ascii},  // escapes that are text
      {.text = "\x1BMK\xE4se\r\n", .shape = PrintShape::no_cursor_escape, .high_begin = 3},
      {.text = a20 + "\xFC", .shape = PrintShape::no_cursor_escape, .high_begin = 20},  // in the last, overlapping sixteen
      {.text = "\x8F\x64" + a40, .shape = PrintShape::no_cursor_escape, .high_begin = 0},
      {.text = "\xE4\x1B[>5h" + a20, .shape = PrintShape::cursor_escapes},
      {.text = a20 + "\xE4\x1B", .shape = PrintShape::cursor_escapes},
      {.text = "GLOSTAB  start\x1B[>5h\r\n\r\n", .shape = PrintShape::cursor_escapes},
      {.text = a15 + "\x1B[>5l" + a20, .shape = PrintShape::cursor_escapes},  // across two sixteens
      {.text = a40 + "\x1B[>5h", .shape = PrintShape::cursor_escapes},
      {.text = "x\x1B", .shape = PrintShape::cursor_escapes},  // may begin one
      {.text = a20 + "\x1B[>", .shape = PrintShape::cursor_escapes},
      {.text = a15 + "\x1B", .shape = PrintShape::cursor_escapes},
  };
  for (const Case& c : cases) {
    ConsoleParts parts;
    ConsoleParts::Scan scan = parts.scan(c.text);
    EXPECT_EQ(c.shape, scan.shape) << testkit::hexdump(c.text);
    // For the other shapes high_begin has no meaning: a scan that ends at a cursor escape may have
    // set it before, as to 20 for a20 with an umlaut byte and ESC.
    if (c.shape == PrintShape::no_cursor_escape) {
      EXPECT_EQ(c.high_begin, scan.high_begin) << testkit::hexdump(c.text);
    }
  }
  ConsoleParts holding;
  // Leaves two bytes held back; without them x alone would be ascii.
  split(holding, "\x1B[");
  EXPECT_EQ(PrintShape::cursor_escapes, holding.scan("x").shape) << "the bytes held back come first";
}

}  // namespace
}  // namespace dictprep
