#include "console_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

// What the console was asked to do, one call a line; text as UTF-8.
class RecordedScreen : public ConsoleScreen {
 public:
  std::vector<std::string> calls;
  bool fails = false;
  bool escapes = false;  // takes VT escapes

  bool write(std::u16string_view text) override {
    std::string shown = "write ";
    for (char16_t unit : text) {
      char32_t code = unit;
      if (code < 0x80) {
        shown.push_back(static_cast<char>(code));
      } else if (code < 0x800) {
        shown.push_back(static_cast<char>(0xC0 | (code >> 6)));
        shown.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        shown.push_back(static_cast<char>(0xE0 | (code >> 12)));
        shown.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        shown.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      }
    }
    calls.push_back(shown);
    return !fails;
  }
  void cursor_up() override { calls.push_back("up"); }
  void set_cursor_visible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
  bool takes_escapes() const override { return escapes; }
};

using Calls = std::vector<std::string>;

TEST(ConsoleSink, EachPrintIsOneWriteWithTheCursorCallsAround) {
  struct Case {
    std::string print;
    std::vector<TextSpan> headwords = {};
    Calls calls;
  };
  const std::string blanks(20, ' ');
  const Case cases[] = {
      {.print = "GLOSTAB  start\x1B[>5h\r\n\r\n", .calls = {"hide", "write GLOSTAB  start\r\n\r\n"}},
      {.print = "\x1BMabend" + blanks + "\r\n", .calls = {"up", "write abend" + blanks + "\r\n"}},
      {.print = "\x1BMGLOSTAB  end" + blanks + "\x1B[>5l\r\n",
       .calls = {"up", "write GLOSTAB  end" + blanks + "\r\n", "show"}},
      // The console's text is Shift-JIS; a headword is code page 1252.
      {.print = "\xCA\xDF\xD7\xD2\xC0\xC9 \x8F\x88\x97\x9D\r\n", .calls = {"write ﾊﾟﾗﾒﾀﾉ 処理\r\n"}},
      {.print = "+K\xE4se\r\n\r\n'K'\r\n",
       .headwords = {{.begin = 1, .end = 7}, {.begin = 10, .end = 11}},
       .calls = {"write +Käse\r\n\r\n'K'\r\n"}},
      {.print = "\x1BMu^bung\x80\x81" + blanks + "\r\n",
       .headwords = {{.begin = 2, .end = 10}},
       .calls = {"up", "write u^bung€\xEF\xBF\xBD" + blanks + "\r\n"}},
      // An undecodable byte of the console's text: one U+FFFD, and on.
      {.print = "a\xFD" "b\x81\r\n", .calls = {"write a\xEF\xBF\xBD" "b\xEF\xBF\xBD\r\n"}},
      // Hidden at the start of a print, shown at its end.
      {.print = "\x1B[>5lx\x1B[>5h", .calls = {"hide", "write x"}},
      {.print = "\x1B[>5h\x1B[>5l", .calls = {"hide", "show"}},
      // A reverse index inside a line (from the data) moves the cursor there.
      {.print = "ab\x1BM" "cd\r\n", .calls = {"write ab", "up", "write cd\r\n"}},
  };
  for (const Case& c : cases) {
    RecordedScreen screen;
    {
      ConsoleSink sink(screen);
      EXPECT_TRUE(sink.write_console(c.print, c.headwords)) << testkit::hexdump(c.print);
    }
    EXPECT_EQ(c.calls, screen.calls) << testkit::hexdump(c.print);
  }
}

bool print(ByteSink& sink, const std::string& text) { return sink.write(text.data(), text.size()); }

TEST(ConsoleSink, AnEscapeStartAtTheEndWaitsForTheNextPrint) {
  RecordedScreen screen;
  {
    ConsoleSink sink(screen);
    EXPECT_TRUE(print(sink, "ab\x1B[>"));
    EXPECT_TRUE(print(sink, "5hcd"));
    EXPECT_TRUE(print(sink, "e\x1B"));
  }
  // What is still held at the end goes out as text.
  EXPECT_EQ((Calls{"write ab", "hide", "write cd", "write e", "write \x1B"}), screen.calls);
}

// ESC M goes inside the one write; the cursor is hidden and shown by the
// console's calls, so that the console knows it hidden.
TEST(ConsoleSink, OnAScreenThatTakesEscapesEachPrintIsOneWrite) {
  struct Case {
    std::string print;
    Calls calls;
  };
  const std::string blanks(20, ' ');
  const Case cases[] = {
      {.print = "GLOSTAB  start\x1B[>5h\r\n\r\n", .calls = {"hide", "write GLOSTAB  start\r\n\r\n"}},
      {.print = "\x1BM\x8F\x88\x97\x9D" + blanks + "\r\n", .calls = {"write \x1BM処理" + blanks + "\r\n"}},
      {.print = "\x1BMGLOSTAB  end" + blanks + "\x1B[>5l\r\n",
       .calls = {"write \x1BMGLOSTAB  end" + blanks + "\r\n", "show"}},
      {.print = "ab\x1BM" "cd\x1BM\r\n", .calls = {"write ab\x1BM" "cd\x1BM\r\n"}},
      // Another escape is text, as it is on a terminal.
      {.print = "\x1B[2J", .calls = {"write \x1B[2J"}},
  };
  for (const Case& c : cases) {
    RecordedScreen screen;
    screen.escapes = true;
    {
      ConsoleSink sink(screen);
      EXPECT_TRUE(print(sink, c.print)) << testkit::hexdump(c.print);
    }
    EXPECT_EQ(c.calls, screen.calls) << testkit::hexdump(c.print);
  }
}

// A name is shown as its word of the command line, found by its argument,
// never by its bytes.
TEST(ConsoleSink, AFileNameShowsAsItsWordWasTyped) {
  const wchar_t* words[] = {L"glostab.exe", L"K\u00E4se", L"\uD55C.txt"};
  CommandLine line(3, words);
  struct Case {
    std::string print;
    std::vector<TextSpan> marks;
    std::string shown;
  };
  const Case cases[] = {
      {.print = "Can't open infile 'K?se'.\r\n",
       .marks = {{.begin = 19, .end = 23, .kind = TextKind::file_name, .argument = 1}},
       .shown = "write Can't open infile 'Käse'.\r\n"},
      {.print = "can't open outfile '?.txt'. 'K?se'\r\n",
       .marks = {{.begin = 20, .end = 25, .kind = TextKind::file_name, .argument = 2}},
       .shown = "write can't open outfile '한.txt'. 'K?se'\r\n"},
      // The Shift-JIS of 日 as a name of no argument: read as code page 932.
      {.print = "'\x93\xFA'", .marks = {{.begin = 1, .end = 3, .kind = TextKind::file_name}}, .shown = "write '日'"},
  };
  for (bool escapes : {false, true}) {
    for (const Case& c : cases) {
      RecordedScreen screen;
      screen.escapes = escapes;
      ConsoleSink sink(screen, &line);
      EXPECT_TRUE(sink.write_console(c.print, c.marks));
      EXPECT_EQ(Calls{c.shown}, screen.calls) << c.print;
    }
  }
}

TEST(ConsoleSink, AFailedWriteIsReported) {
  for (bool escapes : {false, true}) {
    RecordedScreen screen;
    screen.fails = true;
    screen.escapes = escapes;
    ConsoleSink sink(screen);
    EXPECT_FALSE(print(sink, "x\r\n"));
    EXPECT_FALSE(print(sink, "\x1BMx"));
  }
}

}  // namespace
}  // namespace dictprep
