/*
 * Feeds console texts to ConsoleRenderer and compares what comes back, bytes and cursor state,
 * with what a terminal of the named character set should get. Most tests are tables in which each
 * case has a renderer of its own, because a renderer carries the cursor state and an unfinished
 * escape from one print to the next. The tests of that carried state send several prints through
 * one renderer, so the order of their calls matters. The global operator new is replaced for the
 * whole program, which lets one test compare the allocation count before and after a loop.
 */
#include "console_render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bytes.h"

namespace {
// Runs from the start of the program and takes in the test framework's allocations too, so only
// the difference between two readings means something. A plain long: it counts right only while
// one thread allocates.
long allocations = 0;
}

// Counted, so that a test can show that a warmed-up renderer allocates nothing.
void* operator new(std::size_t size) {
  ++allocations;
  // malloc may return null for a size of zero, which would pass for a failure here, while operator
  // new owes a pointer even then; so at least one byte is asked for.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The memory came from malloc above, so free must take it back. The standard array forms of new
// and delete go through these two by default, so arrays are counted as well.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace dictprep {
namespace {

// UMLSWAP3's dialogue texts, with their full-width blanks (81 40).
const std::string umlswap3_first =
    "UMLSWAP3\x82\xCD\x8E\xA9\x93\xAE\x82\xC5" "Windows\xBA\xB0\xC4\xDE\x82\xF0" "Japan-DOS"
    "\xBA\xB0\xC4\xDE\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB7\r\n";
const std::string umlswap3_second =
    "\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x82\xAF\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48\r\n";
// The blank 81 40 has the ASCII '@' as its second byte, and real ASCII stands between the pairs: a
// decoder that loses the start of a pair shows wrong characters from there on.
const std::string umlswap3_prompt =
    "\x81\x40\x82\x78\x82\x85\x82\x93=ret\x81\x40\x82\x6D\x82\x8F=spc\x81\x40"
    "\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\r\n";
const std::string umlswap3_stop = "UMLSWAP3\x81\x40\x82\xF0\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\r\n";

// Copied, because the view may point into the renderer, which is gone after the return. An escape
// start held back at the end of `text` does not appear in the result, as take_held() is not
// called.
std::string rendered(const std::string& charset, std::string_view text) {
  ConsoleRenderer renderer(charset);
  return std::string(renderer.render(text));
}

std::string formatted_arg_count(int count) {
  // "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. %d\n"
  std::string text("\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. %d\n");
  // Three characters go, the newline included, and the number comes in with CR LF: for 2 the text
  // ends in "2\r\n".
  text.replace(text.find("%d\n"), 3, std::to_string(count) + "\r\n");
  return text;
}

TEST(ConsoleRender, ShiftJisTextBecomesUtf8) {
  struct Case {
    std::string text, shown;
  };
  // The text with a NUL gives its length, 5, since a string built from the bare literal would end
  // after the 'a'. Literals are split where a hex digit follows an escape: "\xA1" and "DATA" in
  // one piece would read the D as part of the number.
  const Case cases[] = {
      {.text = formatted_arg_count(2), .shown = "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. 2\r\n"},
      {.text = umlswap3_first, .shown = "UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\r\n"},
      {.text = umlswap3_second, .shown = "処理を続けていいですか？\r\n"},
      {.text = umlswap3_prompt, .shown = "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\r\n"},
      {.text = umlswap3_stop, .shown = "UMLSWAP3　を停止します\r\n"},
      {.text = "\x8F\x64\x95\xA1" "DATA=Apfel\tapple\r\n", .shown = "重複DATA=Apfel\tapple\r\n"},
      {.text = "\x1BM\x97\xFB\x8F\x4B\r\n", .shown = "\x1BM練習\r\n"},  // the last pair's trail is ASCII
      {.text = "C:\\dict\\~1 a~b\\\r\n", .shown = "C:\\dict\\~1 a~b\\\r\n"},  // code page 932: no yen sign, no overline
      {.text = std::string("a\0b\r\n", 5), .shown = std::string("a\0b\r\n", 5)},
      {.text = "", .shown = ""},
  };
  for (const Case& c : cases) EXPECT_BYTES(c.shown, rendered("UTF-8", c.text));
}

TEST(ConsoleRender, EveryHalfWidthKatakanaMapsToItsFullWidthForm) {
  std::string text, shown;
  for (unsigned byte = 0xA1; byte <= 0xDF; ++byte) {
    text.push_back(static_cast<char>(byte));
    // For example B1 is 16 past A1, so it gives U+FF71, which the three lines below turn into EF
    // BD B1.
    unsigned code = 0xFF61 + (byte - 0xA1);  // U+FF61 .. U+FF9F, three bytes in UTF-8
    shown.push_back(static_cast<char>(0xE0 | (code >> 12)));
    shown.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    shown.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  EXPECT_BYTES(shown, rendered("UTF-8", text));
}

TEST(ConsoleRender, AnUndecodableByteShowsAsAReplacementAndTheTextGoesOn) {
  struct Case {
    std::string text, shown;
  };
  const std::string blanks(20, ' ');
  // Each byte that does not decode costs one U+FFFD and nothing behind it: after a lone 82 the
  // blank, the CR and even the ESC of a cursor escape keep their meaning. The twenty blanks make
  // the text longer than sixteen bytes.
  const Case cases[] = {
      {.text = "\x1BMab\x80" "cd" + blanks + "\r\n", .shown = "\x1BMab\xEF\xBF\xBD" "cd" + blanks + "\r\n"},
      {.text = "\xA0|\xFD|\xFE|\xFF", .shown = "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD"},
      {.text = "\x82 x", .shown = "\xEF\xBF\xBD x"},          // a lead byte before a byte that cannot follow it
      {.text = "\x82\r\n", .shown = "\xEF\xBF\xBD\r\n"},
      {.text = "x\x82", .shown = "x\xEF\xBF\xBD"},            // a lead byte at the very end
      {.text = "\x82\xA0\x82", .shown = "あ\xEF\xBF\xBD"},
      {.text = "\x82\x1B[>5h", .shown = "\xEF\xBF\xBD\x1B[?25l"},
  };
  for (const Case& c : cases) EXPECT_BYTES(c.shown, rendered("UTF-8", c.text));
}

TEST(ConsoleRender, HeadwordsShowAsCodePage1252) {
  struct Case {
    const char* charset;
    std::string text;
    std::vector<TextSpan> headwords;
    std::string shown;
  };
  // UMLSWAP2's question for K\xE4se: the line, then the output so far.
  const std::string question = "+K\xE4se\r\n\r\n'K'\r\nRET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\r\n";
  // Offsets count the bytes of the raw text, with the end excluded: 1 to 7 is K\xE4se with its CR
  // LF, 10 to 11 the K between the quotes. Unmarked, E4 would be the lead byte of a Shift-JIS
  // pair.
  const std::vector<TextSpan> question_headwords = {{.begin = 1, .end = 7}, {.begin = 10, .end = 11}};
  const std::string blanks(20, ' ');
  // The same byte reads by its span: in the case with two C4 bytes, the marked one is Ä and the
  // unmarked one the half-width katakana U+FF84, EF BE 84. Where a text ends in "\x1B[>", the
  // expected bytes lack it, because it is held back.
  const Case cases[] = {
      {.charset = "UTF-8",
       .text = question,
       .headwords = question_headwords,
       .shown = "+Käse\r\n\r\n'K'\r\nRET=変換  SPC=無変換\r\n"},
      {.charset = "UTF-8",
       .text = "\x1BMGr\xF6\xDF" "e\r\n" + blanks + "\r\n",
       .headwords = {{.begin = 2, .end = 9}},
       .shown = "\x1BMGröße\r\n" + blanks + "\r\n"},
      {.charset = "UTF-8",
       .text = "\x1BM\x80\x81\x8D\x8F\x90\x9D\x9F|\x80",
       .headwords = {{.begin = 2, .end = 10}},
       .shown = "\x1BM€�����Ÿ|�"},  // the last byte is the program's own text
      // Latin-1 has the umlauts, but neither the euro sign nor U+FFFD.
      {.charset = "ISO-8859-1",
       .text = question,
       .headwords = question_headwords,
       .shown = "+K\xE4se\r\n\r\n'K'\r\nRET=??  SPC=???\r\n"},
      {.charset = "ISO-8859-1", .text = "\x80\x81\xFC", .headwords = {{.begin = 0, .end = 3}}, .shown = "??\xFC"},
      // Not transliterated: a letter the set lacks shows as an undecodable byte.
      {.charset = "ANSI_X3.4-1968", .text = "K\xE4se", .headwords = {{.begin = 0, .end = 5}}, .shown = "K?se"},
      // Escapes behind the first byte above 127, in sixteen-byte steps and in the rest.
      {.charset = "UTF-8",
       .text = "\x1BM\xC4\x1B[2J" + blanks + "\xC4\x1B[>5l" + blanks + "\x1B[>5h\x1BM",
       .headwords = {{.begin = 2, .end = 3}},
       .shown = "\x1BMÄ\x1B[2J" + blanks + "\xEF\xBE\x84\x1B[?25h" + blanks + "\x1B[?25l\x1BM"},
      {.charset = "UTF-8",
       .text = "\x1BM\x82\xA0\x1BM" + blanks + "\x1B[>",
       .headwords = {},
       .shown = "\x1BMあ\x1BM" + blanks},
      // A headword in a print with a cursor escape, and one held back from the print before.
      {.charset = "UTF-8",
       .text = "\x1B[>5h\x1BM\xC4" + blanks + "\x1B[>5l\r\n\x1B[>",
       .headwords = {{.begin = 7, .end = 8}},
       .shown = "\x1B[?25l\x1BMÄ" + blanks + "\x1B[?25h\r\n"},
      {.charset = "SHIFT_JIS", .text = question, .headwords = question_headwords, .shown = question},
      {.charset = "NO-SUCH-SET", .text = question, .headwords = question_headwords, .shown = question},
  };
  for (const Case& c : cases) {
    // Made anew for each case: an escape start held back at the end of one text would otherwise be
    // put before the next.
    ConsoleRenderer renderer(c.charset);
    EXPECT_BYTES(c.shown, renderer.render(c.text, c.headwords)) << c.charset;
  }
}

// A file name is the locale's own bytes: every character set gets them as
// they are, in the one pass and in the cutting into parts.
TEST(ConsoleRender, FileNamesKeepTheirBytes) {
  struct Case {
    const char* charset;
    std::string text;
    std::vector<TextSpan> marks;
    std::string shown;
  };
  // Nine bytes, as ä takes two in UTF-8; hence the spans 1 to 10 and 6 to 15 below. Read as
  // Shift-JIS, C3 and A4 would each show as a half-width character.
  const std::string kaese = "K\xC3\xA4se.txt", blanks(20, ' ');
  auto name = [](std::size_t begin, std::size_t end) {
    return TextSpan{.begin = begin, .end = end, .kind = TextKind::file_name, .argument = 1};
  };
  const Case cases[] = {
      {.charset = "UTF-8", .text = "'" + kaese + "'.\r\n", .marks = {name(1, 10)}, .shown = "'Käse.txt'.\r\n"},
      // Beside Shift-JIS text and a headword, past sixteen bytes, and with a cursor escape.
      {.charset = "UTF-8",
       .text = "\x8F\x88\x97\x9D '" + kaese + "' " + blanks + "\xE4 '\xE8\xBE\x9E'",
       .marks = {name(6, 15), {.begin = 37, .end = 38}, name(40, 43)},
       .shown = "処理 'Käse.txt' " + blanks + "ä '辞'"},
      {.charset = "UTF-8",
       .text = "\x1B[>5h'" + kaese + "'\x8F\x88",
       .marks = {name(6, 15)},
       .shown = "\x1B[?25l'Käse.txt'処"},
      {.charset = "ISO-8859-1", .text = "'K\xE4se' \x8F\x88", .marks = {name(1, 5)}, .shown = "'K\xE4se' ?"},
  };
  for (const Case& c : cases) {
    ConsoleRenderer renderer(c.charset);
    EXPECT_BYTES(c.shown, renderer.render(c.text, c.marks)) << c.charset;
  }
}

// cursor_hidden() lasts over prints until an escape shows the cursor again, while hid_cursor()
// speaks of the last print alone. So a print without a cursor escape leaves the first true and
// makes the second false.
TEST(ConsoleRender, CursorEscapesBecomeAnsiOnesAndTheirStateIsKept) {
  ConsoleRenderer renderer("UTF-8");
  EXPECT_FALSE(renderer.cursor_hidden());
  EXPECT_BYTES("GLOSTAB  start\x1B[?25l\r\n\r\n", renderer.render("GLOSTAB  start\x1B[>5h\r\n\r\n"));
  EXPECT_TRUE(renderer.cursor_hidden());
  EXPECT_TRUE(renderer.hid_cursor());
  EXPECT_BYTES("\x1BMhund    \r\n", renderer.render("\x1BMhund    \r\n"));
  EXPECT_TRUE(renderer.cursor_hidden());
  EXPECT_FALSE(renderer.hid_cursor());
  EXPECT_BYTES("\x1BMGLOSTAB  end \x1B[?25h\r\n", renderer.render("\x1BMGLOSTAB  end \x1B[>5l\r\n"));
  EXPECT_FALSE(renderer.cursor_hidden());

  // Hidden and shown again within one print: the two answers now differ the other way round.
  EXPECT_BYTES("\x1B[?25l\x1B[?25h", renderer.render("\x1B[>5h\x1B[>5l"));
  EXPECT_TRUE(renderer.hid_cursor());
  EXPECT_FALSE(renderer.cursor_hidden());
  // Other escapes are not the console's to change.
  EXPECT_BYTES("\x1B[>5x\x1B[2J\x1B[>6h", renderer.render("\x1B[>5x\x1B[2J\x1B[>6h"));
}

// Each print relies on what the one before left held. "\x1B[>" and "5h" join to one cursor escape;
// a lone ESC before "UMLSWAP3" turns out to be none and goes out as it came, ahead of the text.
// take_held() hands over the rest once and is empty after that.
TEST(ConsoleRender, AnEscapeStartAtTheEndOfAPrintIsCompletedByTheNext) {
  ConsoleRenderer renderer("UTF-8");
  EXPECT_BYTES("x", renderer.render("x\x1B[>"));
  EXPECT_BYTES("\x1B[?25lGLOSTAB", renderer.render("5hGLOSTAB"));
  EXPECT_TRUE(renderer.cursor_hidden());
  EXPECT_BYTES("", renderer.render("\x1B"));
  EXPECT_BYTES("\x1BUMLSWAP3", renderer.render("UMLSWAP3"));
  EXPECT_BYTES("", renderer.render("\x1B["));
  EXPECT_BYTES("\x1B[", renderer.take_held());
  EXPECT_BYTES("", renderer.take_held());
}

TEST(ConsoleRender, APrintAfterAHeldEscapeStartIsJoinedToIt) {
  ConsoleRenderer renderer("UTF-8");
  EXPECT_BYTES("x", renderer.render("x\x1B"));
  // Counted from the start of the new print, not from the held ESC: in "MK\xE4se" the bytes 1 to 4
  // are K, E4 and s. The ESC put in front must not shift the span.
  const TextSpan headword{.begin = 1, .end = 4};
  EXPECT_BYTES("\x1BMK\xC3\xA4se", renderer.render("MK\xE4se", {&headword, 1}));
  EXPECT_BYTES("\xEF\xBF\xBD", renderer.render("\xE4"));  // nothing held now: a lead byte alone
}

// Even bytes that do not decode, 80 and FF, pass as they are, yet the cursor escapes still take
// their ANSI form. The names match without regard to case, '-' and '_'.
TEST(ConsoleRender, AShiftJisTerminalGetsTheTextUnchanged) {
  const std::string text = formatted_arg_count(5) + umlswap3_prompt + "\x80\\~\xFF";
  for (const char* charset : {"SHIFT_JIS", "CP932", "sjis", "Windows-31J"}) {
    ConsoleRenderer renderer(charset);
    EXPECT_BYTES(text, renderer.render(text)) << charset;
    EXPECT_BYTES("\x1B[?25l\x1BMx\r\n\x1B[?25h", renderer.render("\x1B[>5h\x1BMx\r\n\x1B[>5l")) << charset;
  }
}

TEST(ConsoleRender, ASetWithoutTheCharactersShowsQuestionMarks) {
  // Neither the kanji nor U+FFFD exist in Latin-1.
  EXPECT_BYTES("NODUP ? x\r\n", rendered("ISO-8859-1", "NODUP \x8F\x64 x\r\n"));
  // The undecodable byte becomes U+FFFD first, and the set has no form for that either, so a
  // question mark stands in. The kanji above gives one mark for its two bytes.
  EXPECT_BYTES("a?b", rendered("ISO-8859-1", "a\x80" "b"));
  EXPECT_BYTES("a?b", rendered("ANSI_X3.4-1968", "a\xFF" "b"));
}

TEST(ConsoleRender, ASetIconvDoesNotKnowGetsTheTextUnchanged) {
  // iconv_open fails, so the renderer stays in its unchanged mode: the kanji's bytes pass, and the
  // cursor escape is still converted.
  EXPECT_BYTES("\x8F\x64\x1B[?25l", rendered("NO-SUCH-SET", "\x8F\x64\x1B[>5h"));
}

TEST(ConsoleRender, AWarmedUpRendererAllocatesNothing) {
  ConsoleRenderer renderer("UTF-8");
  const std::string progress = "\x1BM" + std::string(300, '\xB1') + "\x80" + std::string(20, ' ') + "\r\n";
  // Covers the 300 bytes B1 and the 80 behind them, all after the two bytes of ESC M.
  const std::vector<TextSpan> headword = {{.begin = 2, .end = 303}};
  // One round of each kind of print before the count is read, so that the buffers for the whole
  // text, for the held start and for the joined escape have their size.
  renderer.render(progress, headword);
  renderer.render("\x1B[>");
  renderer.render("5h");
  long before = allocations;
  for (int i = 0; i < 100; ++i) {
    // Remainders by 3 here and by 2 below bring every pairing of marked or unmarked text with show
    // or hide within six rounds. The held start is completed in each round, so this print begins
    // with nothing held.
    renderer.render(progress, i % 3 == 0 ? std::span<const TextSpan>(headword) : std::span<const TextSpan>());
    renderer.render("\x1B[>");
    renderer.render(i % 2 == 0 ? "5l" : "5h");
  }
  EXPECT_EQ(before, allocations);
}

TEST(IsShiftJis, KnowsTheNamesOfTheSet) {
  for (const char* name : {"SHIFT_JIS", "Shift-JIS", "SJIS", "cp932", "WINDOWS-31J", "MS932", "MS_KANJI"}) {
    EXPECT_TRUE(is_shift_jis(name)) << name;
  }
  // The whole name must match, not its beginning: SHIFT_JISX0213 is reduced to SHIFTJISX0213,
  // which is not in the list.
  for (const char* name : {"UTF-8", "EUC-JP", "ISO-8859-1", "SHIFT_JISX0213", ""}) {
    EXPECT_FALSE(is_shift_jis(name)) << name;
  }
}

}  // namespace
}  // namespace dictprep
