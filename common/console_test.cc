#include "console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

class WriteLog : public ByteSink {
 public:
  bool write(const char* data, std::size_t size) override {
    writes.emplace_back(data, size);
    headwords.emplace_back();
    return true;
  }
  bool write_console(std::string_view text, std::span<const TextSpan> marked) override {
    writes.emplace_back(text);
    headwords.emplace_back(marked.begin(), marked.end());
    return true;
  }
  std::vector<std::string> writes;
  std::vector<std::vector<TextSpan>> headwords;  // per write
};

// `line` as a reader hands it out: with readable bytes behind it, here line
// feeds, which a copy that went too far would show.
class ReadLine {
 public:
  explicit ReadLine(const std::string& line) : padded_(line + std::string(spill_bytes, '\n')), size_(line.size()) {}
  std::string_view view() const { return std::string_view(padded_).substr(0, size_); }

 private:
  std::string padded_;
  std::size_t size_;
};

TEST(Console, OnADeviceEachPrintIsOneWholeWrite) {
  WriteLog sink;
  Console console(sink, /*is_device=*/true);
  std::string long_line(600000, 'k');  // larger than any buffer of the frame
  console.print("\x1BM%s\n\n", {long_line});
  console.print("tail\n");
  ASSERT_EQ(2u, sink.writes.size());
  EXPECT_BYTES("\x1BM" + long_line + "\r\n\r\n", sink.writes[0]);
  EXPECT_BYTES("tail\r\n", sink.writes[1]);
}

TEST(Console, ReturnsTheCountBeforeCrLf) {
  WriteLog sink;
  Console console(sink, true);
  EXPECT_EQ(3u, console.print("a\n\n"));
  EXPECT_EQ(9u, console.print("%s|%d", {"ab", -12345}));
}

TEST(Console, ElsewhereItIsBufferedUntilFlushed) {
  WriteLog sink;
  Console console(sink, /*is_device=*/false);
  console.print("GLOSTAB  start\n");
  console.print("%s\n", {"line"});
  EXPECT_TRUE(sink.writes.empty());
  console.flush();
  ASSERT_EQ(1u, sink.writes.size());
  EXPECT_BYTES("GLOSTAB  start\r\nline\r\n", sink.writes[0]);
}

// print_line must give what print gives for the same format and line, on a
// device and buffered alike, only faster.
TEST(Console, PrintLineShowsWhatPrintShows) {
  const std::string longest(600000, 'k');  // larger than any buffer of the frame
  const std::vector<std::string> formats{"\x1BM%s                    \n", "\x1BM%s", "%s", "",
                                         "no line\n", "%s|%d|%s\n"};
  const std::vector<std::string> lines{"Hund\n", "Hund", "\n", std::string("a\0b\r\n", 5), "x\ry\n",
                                       longest + "\n", longest};
  for (bool is_device : {true, false}) {
    for (const std::string& format : formats) {
      LineFormat prepared(format, /*shows_headword=*/false);
      for (const std::string& line : lines) {
        SCOPED_TRACE("format '" + format + "', " + std::to_string(line.size()) + " bytes, device " +
                     std::to_string(is_device));
        WriteLog by_print_sink, by_line_sink;
        Console by_print(by_print_sink, is_device), by_line(by_line_sink, is_device);
        EXPECT_EQ(by_print.print(format, {line}), by_line.print_line(prepared, ReadLine(line).view()));
        by_print.flush();
        by_line.flush();
        EXPECT_EQ(by_print_sink.writes, by_line_sink.writes);
      }
    }
  }
}

TEST(Console, PrintLineOnADeviceIsOneWritePerLine) {
  WriteLog sink;
  Console console(sink, true);
  LineFormat progress("\x1BM%s  \n", /*shows_headword=*/false);
  console.print_line(progress, ReadLine("a1\n").view());
  console.print_line(progress, ReadLine("a2").view());
  ASSERT_EQ(2u, sink.writes.size());
  EXPECT_BYTES("\x1BMa1\r\n  \r\n", sink.writes[0]);
  EXPECT_BYTES("\x1BMa2  \r\n", sink.writes[1]);
}

TEST(Console, OnADeviceAPrintMarksItsHeadwordsInTheTextAsWritten) {
  WriteLog sink;
  Console console(sink, true);
  console.print("+%s\n'%s'\n%s\n", {Headword{"K\xE4se\n"}, Headword{"K"}, "gloss"});
  console.print("[%s|%s]", {Headword{""}, "text"});  // an empty headword marks nothing
  LineFormat headword_progress("\x1BM%s  \n", /*shows_headword=*/true);
  LineFormat key_progress("\x1BM%s  \n", /*shows_headword=*/false);
  console.print_line(headword_progress, ReadLine("a1\n").view());
  console.print_line(headword_progress, ReadLine("").view());
  console.print_line(key_progress, ReadLine("a2").view());
  ASSERT_EQ(5u, sink.writes.size());
  EXPECT_BYTES("+K\xE4se\r\n\r\n'K'\r\ngloss\r\n", sink.writes[0]);
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 1, .end = 7}, {.begin = 10, .end = 11}}), sink.headwords[0]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[1]);
  EXPECT_BYTES("\x1BMa1\r\n  \r\n", sink.writes[2]);
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 2, .end = 6}}), sink.headwords[2]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[3]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[4]);
}

TEST(Console, ElsewhereNothingIsMarked) {
  WriteLog sink;
  Console console(sink, /*is_device=*/false);
  console.print("+%s\n", {Headword{"K\xE4se"}});
  console.print_line(LineFormat("\x1BM%s\n", /*shows_headword=*/true), ReadLine("a1\n").view());
  console.flush();
  ASSERT_EQ(1u, sink.writes.size());
  EXPECT_BYTES("+K\xE4se\r\n\x1BMa1\r\n\r\n", sink.writes[0]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[0]);
}

}  // namespace
}  // namespace dictprep
