/*
 * Runs a Console against a sink that keeps a copy of each write, then compares bytes, number of
 * writes and marked stretches with the expected ones. On a device each print must reach the sink
 * as one write without a flush; elsewhere the text gathers until flush and arrives unmarked. For
 * prepared progress formats, plain print serves as the reference. Marks count bytes in the text as
 * written, after line feeds have become CR LF.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "padded_text.h"

namespace dictprep {
namespace {

using testkit::PaddedText;

// Larger than any buffer of the frame.
const std::string longest(600000, 'k');

// Both calls append one entry to each vector, an empty list for a plain write, so that one index
// finds a write's text and its marks. Copies are kept because the caller's text and spans need not
// outlive the call.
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

// A progress line as a reader hands it out: with line feeds behind it,
// which a copy that went too far would show.
PaddedText read_line(const std::string& line) { return PaddedText(testkit::as_read(line), '\n'); }

TEST(Console, OnADeviceEachPrintIsOneWholeWrite) {
  WriteLog sink;
  Console console(sink, /*is_device=*/true);
  console.print("\x1BM%s\n\n", {longest});
  console.print("tail\n");
  console.print("a\n\n");
  console.print("%s|%d", {"ab", -12345});
  // ASSERT rather than EXPECT: with fewer writes the indexing below would run past the vector.
  ASSERT_EQ(4u, sink.writes.size());
  EXPECT_BYTES("\x1BM" + longest + "\r\n\r\n", sink.writes[0]);
  EXPECT_BYTES("tail\r\n", sink.writes[1]);
  EXPECT_BYTES("a\r\n\r\n", sink.writes[2]);
  EXPECT_BYTES("ab|-12345", sink.writes[3]);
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

// A progress line must give what print gives for the same format and line,
// on a device and buffered alike, only faster.
TEST(Console, AProgressLineShowsWhatPrintShows) {
  // The empty format and the one without %s never show the line; the last one asks for more
  // arguments than the single one passed below.
  const std::vector<std::string> formats{"\x1BM%s                    \n", "\x1BM%s", "%s", "",
                                         "no line\n", "%s|%d|%s\n"};
  const std::vector<std::string> lines{"Hund\n", "Hund", "\n", std::string("a\0b\r\n", 5), "x\ry\n",
                                       longest + "\n", longest};
  for (bool is_device : {true, false}) {
    for (const std::string& format : formats) {
      // Prepared once and used for all lines, so anything one print left behind in it would show
      // in the next.
      ProgressFormat prepared({.format = format, .shows_headword = false});
      for (const std::string& line : lines) {
        SCOPED_TRACE("format '" + format + "', " + std::to_string(line.size()) + " bytes, device " +
                     std::to_string(is_device));
        WriteLog by_print_sink, by_progress_sink;
        Console by_print(by_print_sink, is_device), by_progress(by_progress_sink, is_device);
        by_print.print(format, {line});
        // The padded line is a temporary that dies with this statement, so a buffered console must
        // have no more need of it when flush comes.
        by_progress.print(prepared, read_line(line).line());
        by_print.flush();
        by_progress.flush();
        // Compares how the output is divided into writes as well as its bytes.
        EXPECT_EQ(by_print_sink.writes, by_progress_sink.writes);
      }
    }
  }
}

TEST(Console, AProgressLineOnADeviceIsOneWritePerLine) {
  WriteLog sink;
  Console console(sink, true);
  ProgressFormat progress({.format = "\x1BM%s  \n", .shows_headword = false});
  console.print(progress, read_line("a1\n").line());
  console.print(progress, read_line("a2").line());
  ASSERT_EQ(2u, sink.writes.size());
  EXPECT_BYTES("\x1BMa1\r\n  \r\n", sink.writes[0]);
  EXPECT_BYTES("\x1BMa2  \r\n", sink.writes[1]);
}

TEST(Console, OnADeviceAPrintMarksItsHeadwordsInTheTextAsWritten) {
  WriteLog sink;
  Console console(sink, true);
  console.print("+%s\n'%s'\n%s\n", {Headword{"K\xE4se\n"}, Headword{"K"}, "gloss"});
  console.print("[%s|%s]", {Headword{""}, "text"});  // an empty headword marks nothing
  ProgressFormat headword_progress({.format = "\x1BM%s  \n", .shows_headword = true});
  ProgressFormat key_progress({.format = "\x1BM%s  \n", .shows_headword = false});
  console.print(headword_progress, read_line("a1\n").line());
  console.print(headword_progress, read_line("").line());
  console.print(key_progress, read_line("a2").line());
  ASSERT_EQ(5u, sink.writes.size());
  EXPECT_BYTES("+K\xE4se\r\n\r\n'K'\r\ngloss\r\n", sink.writes[0]);
  // The first headword's line feed grows to CR LF inside the mark: '+' is byte 0, the headword's
  // six bytes are 1 to 6, the format's CR LF is 7 and 8, the quote 9, and the second headword 10.
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 1, .end = 7}, {.begin = 10, .end = 11}}), sink.headwords[0]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[1]);
  EXPECT_BYTES("\x1BMa1\r\n  \r\n", sink.writes[2]);
  // ESC M takes bytes 0 and 1; a1 with its CR LF fills 2 to 5, and the format's spaces stay
  // outside.
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 2, .end = 6}}), sink.headwords[2]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[3]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[4]);
}

TEST(Console, OnADeviceAPrintMarksItsFileNamesWithTheirArguments) {
  WriteLog sink;
  Console console(sink, true);
  console.print("Can't open infile '%s'.\n", {FileName{"K?se.txt", 2}});
  console.print("+%s '%s'\n", {Headword{"K\xE4se"}, FileName{"in", 1}});
  ASSERT_EQ(2u, sink.writes.size());
  // The text before the name is 19 bytes long and the name 8, hence 19 to 27; the 2 given to
  // FileName comes back as the argument.
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 19, .end = 27, .kind = TextKind::file_name, .argument = 2}}),
            sink.headwords[0]);
  EXPECT_EQ((std::vector<TextSpan>{{.begin = 1, .end = 5}, {.begin = 7, .end = 9, .kind = TextKind::file_name, .argument = 1}}),
            sink.headwords[1]);
}

TEST(Console, ElsewhereNothingIsMarked) {
  WriteLog sink;
  Console console(sink, /*is_device=*/false);
  console.print("+%s\n", {Headword{"K\xE4se"}});
  console.print(ProgressFormat({.format = "\x1BM%s\n", .shows_headword = true}), read_line("a1\n").line());
  console.flush();
  ASSERT_EQ(1u, sink.writes.size());
  EXPECT_BYTES("+K\xE4se\r\n\x1BMa1\r\n\r\n", sink.writes[0]);
  EXPECT_EQ(std::vector<TextSpan>{}, sink.headwords[0]);
}

}  // namespace
}  // namespace dictprep
