/*
 * Feeds LineReader bytes held in memory, in chosen read sizes, and compares the lines it hands out
 * with lists written by hand or with a slow reference splitter. The read size is varied because it
 * decides where a line is cut, when the block is moved or replaced, and whether the lent cursor or
 * the reader itself takes a line. Expected lines end in LF alone although the reader hands them
 * out with CR LF, so comparisons go through testkit::as_text. The reader owns its source, and a
 * test that counts reads keeps a reference which holds only while that reader lives.
 */
#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bytes.h"
#include "padded_text.h"

namespace dictprep {
namespace {

// Hands out its data in reads of at most `step` bytes, then fails or ends.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string data, std::size_t step, bool fail_at_end = false)
      : data_(std::move(data)), step_(step), fail_at_end_(fail_at_end) {}
  long read(char* buffer, std::size_t size) override {
    // Counted before the check for the end, so a call that finds nothing left counts too.
    ++reads;
    if (position_ == data_.size()) return fail_at_end_ ? -1 : 0;
    // The reader's room caps a read as well: with a step of whole_file the first read still takes
    // at most block_size, 262144 bytes. Seven bytes in steps of 3 come as 3, 3 and 1, and the next
    // call gives 0 or -1.
    std::size_t n = std::min({size, step_, data_.size() - position_});
    data_.copy(buffer, n, position_);
    position_ += n;
    return static_cast<long>(n);
  }
  int reads = 0;

 private:
  std::string data_;
  std::size_t step_;
  bool fail_at_end_;
  std::size_t position_ = 0;
};

// Reads as large as a file: one read takes all of a test's data.
constexpr std::size_t whole_file = std::size_t{1} << 20;

// Copies each line out, since a padded line is valid only through the next read. A failure stops
// the loop just as the end does, so a test that must tell them apart calls next() itself.
std::vector<std::string> all_lines(LineReader& reader) {
  std::vector<std::string> lines;
  PaddedLine line;
  while (reader.next(line) == LineReader::Result::line) lines.push_back(testkit::as_text(line));
  return lines;
}

struct TextModeCase {
  const char* name;
  std::string disk;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const TextModeCase& c, std::ostream* os) { *os << c.name; }

class TextModeTest : public ::testing::TestWithParam<TextModeCase> {};

// Each disk here is shorter than 64 bytes, so the cursor takes none of these lines and
// next_from_source() gives them all. Reads of one byte part every CR from its LF.
TEST_P(TextModeTest, GivesTheLinesOfTheFileInEveryReadSize) {
  for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, whole_file}) {
    LineReader reader(std::make_unique<ChunkedSource>(GetParam().disk, step));
    EXPECT_EQ(GetParam().lines, all_lines(reader)) << "reads of " << step << " bytes";
  }
}

using S = std::string;
// Literals are split after \x1A where a hex digit follows, which the escape would otherwise
// swallow. The strings with NUL bytes carry their length, as a plain literal would end at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeTest,
    ::testing::Values(
        TextModeCase{.name = "empty", .disk = "", .lines = {}},
        TextModeCase{.name = "crlf_becomes_lf", .disk = "a\r\nb\r\n", .lines = {"a\n", "b\n"}},
        TextModeCase{.name = "lone_lf_stays", .disk = "a\nb\n", .lines = {"a\n", "b\n"}},
        TextModeCase{.name = "no_final_lf", .disk = "a\r\nbc", .lines = {"a\n", "bc"}},
        TextModeCase{.name = "lone_cr_stays", .disk = "a\rb\r\n", .lines = {"a\rb\n"}},
        TextModeCase{.name = "cr_cr_lf", .disk = "a\r\r\n", .lines = {"a\r\n"}},
        TextModeCase{.name = "cr_last_in_file", .disk = "a\r", .lines = {"a\r"}},
        TextModeCase{.name = "empty_lines", .disk = "\r\n\n\r\n", .lines = {"\n", "\n", "\n"}},
        TextModeCase{.name = "byte_26_first", .disk = "\x1A" "a\r\n", .lines = {}},
        TextModeCase{.name = "byte_26_mid_line", .disk = "ab\r\ncd\x1A" "ef\r\ngh\r\n", .lines = {"ab\n", "cd"}},
        TextModeCase{.name = "byte_26_after_cr", .disk = "ab\r\x1A\n", .lines = {"ab\r"}},
        TextModeCase{.name = "nul_is_data", .disk = S("a\0b\r\n\0\n", 7), .lines = {S("a\0b\n", 4), S("\0\n", 2)}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LineReader, CrLfAcrossTheBlockEdgeIsOneLineEnd) {
  // The CR becomes byte 262144, the last of the first block. No LF is found and no room is left,
  // so fill() doubles the block and copies the line; the LF read next must still find its CR
  // before it.
  std::string first(LineReader::block_size - 1, 'x');
  std::string disk = first + "\r\n" + "next\r\n";
  LineReader reader(std::make_unique<ChunkedSource>(disk, LineReader::block_size));
  std::vector<std::string> lines = all_lines(reader);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(first + "\n", lines[0]);
  EXPECT_EQ("next\n", lines[1]);
}

TEST(LineReader, LineLongerThanTheBlockComesWhole) {
  // 786449 bytes: fill() wants a quarter of the block free behind the unfinished line, so the
  // block doubles twice, from 256 KiB to 1 MiB.
  std::string longest(3 * LineReader::block_size + 17, 'y');
  std::string disk = "a\r\n" + longest + "\r\nb\r\n";
  LineReader reader(std::make_unique<ChunkedSource>(disk, 4096));
  std::vector<std::string> lines = all_lines(reader);
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(longest + "\n", lines[1]);
  EXPECT_EQ("b\n", lines[2]);
}

// What text mode makes of `disk`, the slow and obvious way.
std::vector<std::string> reference_lines(const std::string& disk) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < disk.size() && disk[i] != '\x1A'; ++i) {
    // Only the CR directly before an LF is dropped: "a\r\r\n" gives "a\r\n", and a CR before byte
    // 26 stays.
    if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
    line += disk[i];
    if (disk[i] == '\n') lines.push_back(std::exchange(line, {}));
  }
  // A file that ends with LF adds no empty line here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(LineReader, ManyLinesOfEveryShapeInEveryReadSize) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string disk;
  const char bytes[] = {'a', '\r', '\n', '\0', '\xE4', ' '};
  // More than the block's 262144 bytes, so the block must be refilled even with the largest reads.
  while (disk.size() < 300000) {
    std::size_t length = random() % 150;
    for (std::size_t i = 0; i < length; ++i) disk += bytes[random() % sizeof bytes];
    disk += (random() % 2) ? "\r\n" : "\n";
  }
  std::vector<std::string> expected = reference_lines(disk);
  // The cursor needs 64 unscanned bytes. Reads of up to 64 never leave it that many, because
  // next_from_source() fills only when all is scanned and then searches at once; reads of 65 do so
  // only where their first byte is an LF. The larger steps give the cursor most of its work.
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64},
                           std::size_t{65}, std::size_t{4093}, whole_file}) {
    LineReader reader(std::make_unique<ChunkedSource>(disk, step));
    EXPECT_EQ(expected, all_lines(reader)) << "reads of " << step << " bytes";
  }
}

TEST(LineReader, EndIsRememberedAndTheSourceNotAskedAgain) {
  auto source = std::make_unique<ChunkedSource>("a\r\nb", whole_file);
  ChunkedSource& counted = *source;
  LineReader reader(std::move(source));
  EXPECT_EQ((std::vector<std::string>{"a\n", "b"}), all_lines(reader));
  // Two reads by now: one that brought all four bytes and one that returned 0.
  int reads = counted.reads;
  PaddedLine line;
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(reads, counted.reads);
}

TEST(LineReader, NothingIsReadAfterByte26) {
  auto source = std::make_unique<ChunkedSource>("a\x1A" "b\r\nc\r\n", 2);
  ChunkedSource& counted = *source;
  LineReader reader(std::move(source));
  EXPECT_EQ((std::vector<std::string>{"a"}), all_lines(reader));
  PaddedLine line;
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  // The first read brings "a" and byte 26, which sets ended_, so the source is not asked for the
  // rest.
  EXPECT_EQ(1, counted.reads);
}

TEST(LineReader, ReadFailureIsNotTheEnd) {
  LineReader reader(std::make_unique<ChunkedSource>("a\r\nb", whole_file, /*fail_at_end=*/true));
  PaddedLine line;
  ASSERT_EQ(LineReader::Result::line, reader.next(line));
  EXPECT_EQ("a\n", testkit::as_text(line));
  // The unfinished "b" is not handed out: failed_ is looked at before a last line without LF is
  // taken. The second call gets the same answer from the remembered state.
  EXPECT_EQ(LineReader::Result::failure, reader.next(line));
  EXPECT_EQ(LineReader::Result::failure, reader.next(line));
}

// Every line may be copied with its spill bytes, also one that ends at the
// end of the data or of a grown block; the sanitizers see any byte too far.
struct KeptLineCase {
  const char* name;
  std::size_t kept_length;  // the first line's, kept while every later line is read
  std::size_t later_length;
  std::size_t later_count;
  std::size_t step;
};

// Each later line numbered, so that one moved to the wrong place shows.
std::string disk_with_a_kept_line(const KeptLineCase& c) {
  std::string disk = std::string(c.kept_length, 'k') + "\r\n";
  for (std::size_t i = 0; i < c.later_count; ++i) {
    std::string number = std::to_string(i);
    // The CR filling also stands before the bare LF of the even lines, so these lines end in CR LF
    // on disk and are handed out from the block, not from the buffers of with_crlf(). std::min
    // keeps the unsigned subtraction from wrapping for a number longer than the line.
    disk += number + std::string(c.later_length - std::min(c.later_length, number.size()), '\r');
    disk += i % 2 ? "\r\n" : "\n";
  }
  return disk;
}

TEST(LineReader, TheLineBeforeStaysWholeWhileTheBlockMovesAndGrows) {
  const std::size_t block = LineReader::block_size;
  const KeptLineCase cases[] = {
      {.name = "short lines", .kept_length = 10, .later_length = 30, .later_count = 30000, .step = 1000},
      {.name = "single bytes", .kept_length = 70, .later_length = 5, .later_count = 3000, .step = 1},
      {.name = "kept line over a block", .kept_length = 3 * block + 5, .later_length = 100, .later_count = 10000,
       .step = 4096},
      {.name = "later lines over a block", .kept_length = 50, .later_length = block + 3, .later_count = 4,
       .step = whole_file},
  };
  for (const KeptLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string disk = disk_with_a_kept_line(c);
    const std::vector<std::string> expected = reference_lines(disk);
    LineReader reader(std::make_unique<ChunkedSource>(disk, c.step));
    PaddedLine before, line;
    ASSERT_EQ(LineReader::Result::line, reader.next(before));
    std::vector<std::string> lines{testkit::as_text(before)};
    while (reader.next(line) == LineReader::Result::line) {
      lines.push_back(testkit::as_text(line));
      // `before` is looked at only after the next line was read, when a move or a new block could
      // have overwritten it. With two lines taken, index 0 is the line before.
      ASSERT_EQ(expected[lines.size() - 2], testkit::as_text(before)) << "after line " << lines.size();
      before = line;
    }
    EXPECT_EQ(expected, lines);
  }
}

TEST(LineReader, ALongLineBeforeLeavesEachReadRoomOfItsOwnSize) {
  const KeptLineCase c{.name = "", .kept_length = LineReader::block_size - 100, .later_length = 20,
                       .later_count = 50000, .step = whole_file};
  const std::string disk = disk_with_a_kept_line(c);
  auto source = std::make_unique<ChunkedSource>(disk, c.step);
  ChunkedSource& reads = *source;
  LineReader reader(std::move(source));
  PaddedLine line;
  while (reader.next(line) == LineReader::Result::line) {
  }
  // Small reads would still give the right lines, so the reads are counted. The disk has 262046 +
  // 1075000 = 1337046 bytes, which divided by 262044 gives 5, so at most 7 reads are allowed.
  EXPECT_LE(static_cast<std::size_t>(reads.reads), 2 + disk.size() / c.kept_length);
}

TEST(LineReader, EveryLineHasItsSpillBytesBehindIt) {
  // With CR LF behind it this fills the block to its last byte, so the spill bytes of that line
  // are the ones behind the block. With "ab" no LF is found and the line moves to a grown block.
  const std::string filling(LineReader::block_size - 2, 'f');
  for (const std::string& disk : {filling + "\r\n", filling + "ab", std::string(3 * LineReader::block_size, 'g'),
                                  std::string("x")}) {
    LineReader reader(std::make_unique<ChunkedSource>(disk, LineReader::block_size));
    // The copy may run past the line's end by the spill bytes, so the target has room for them.
    std::string copy(disk.size() + spill_bytes, '.');
    PaddedLine line;
    while (reader.next(line) == LineReader::Result::line) {
      char* end = copy_padded(copy.data(), line.data(), line.size());
      EXPECT_EQ(line.text(), std::string_view(copy.data(), static_cast<std::size_t>(end - copy.data())));
    }
  }
}

constexpr std::size_t none = std::string_view::npos;

// How the first umlaut byte of each line is found: searched in the line as
// the reader hands it out, or marked by the lent cursor in its pass over
// each 64 bytes (and searched in a line the reader itself gives, after
// which the cursor is lent again). At the block's edges, in a grown block,
// behind a last line, a scan may read only the line's own readable bytes.
enum class Finding { searched, marked };

// Returns one offset for each line, npos where there is none, and appends the lines' text to
// `lines`.
std::vector<std::size_t> first_umlauts(LineReader& reader, Finding finding, std::vector<std::string>& lines) {
  std::vector<std::size_t> firsts;
  PaddedLine line;
  auto umlauts = [](auto chunk) { return byte_scan::umlauts_in(chunk); };
  for (;;) {
    if (finding == Finding::marked) {
      // The cursor is a copy, so it must be given back before reader.next(), or the reader would
      // hand out the same lines again.
      LineCursor cursor = reader.lend();
      std::size_t first;
      while (cursor.next(line, first, umlauts)) {
        lines.push_back(testkit::as_text(line));
        firsts.push_back(first);
      }
      reader.take_back(cursor);
    }
    // A cursor that stopped at a bare LF or for want of 64 bytes stops the reader's own cursor
    // step too, so next_from_source() takes this line and clears the marks left over from it.
    if (reader.next(line) != LineReader::Result::line) return firsts;
    lines.push_back(testkit::as_text(line));
    firsts.push_back(find_umlaut(line));
  }
}

struct UmlautCase {
  const char* name;
  std::string disk;
  std::vector<std::size_t> firsts;  // one for each line
};

void PrintTo(const UmlautCase& c, std::ostream* os) { *os << c.name; }

class LineUmlautTest : public ::testing::TestWithParam<UmlautCase> {};

TEST_P(LineUmlautTest, TellsTheFirstUmlautByteOfEachLineInEveryReadSize) {
  for (Finding finding : {Finding::searched, Finding::marked}) {
    for (std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{100}, whole_file}) {
      LineReader reader(std::make_unique<ChunkedSource>(GetParam().disk, step));
      std::vector<std::string> lines;
      EXPECT_EQ(GetParam().firsts, first_umlauts(reader, finding, lines))
          << "reads of " << step << " bytes" << (finding == Finding::marked ? ", marked by the cursor" : "");
      // The offsets alone would not show a line cut or joined wrongly.
      EXPECT_EQ(reference_lines(GetParam().disk), lines);
    }
  }
}

const std::string a63(63, 'a');
const std::string b70(70, 'b');
// 307200 bytes, more than the block of 262144, so the block must grow before the umlaut behind it
// is reached.
const std::string long_line(300 * 1024, 'q');

// Positions are chosen around the 64-byte steps, counted from the start of the file. In
// lf_last_in_a_step, 62 letters, CR and LF fill bytes 0 to 63, so the umlaut opens the next step;
// in steps_without_one_before it lies at 70 + 70 = 140, in the third.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineUmlautTest,
    ::testing::Values(
        UmlautCase{.name = "none", .disk = "ab\r\ncd\n\n", .firsts = {none, none, none}},
        UmlautCase{.name = "each_of_the_seven", .disk = "\xC4\n-\xD6\n--\xDC\n\xE4\n\xF6\n\xFC\n\xDF\r\n",
                   .firsts = {0, 1, 2, 0, 0, 0, 0}},
        UmlautCase{.name = "only_the_earliest", .disk = "ab\xDF\xE4\xFC\r\n", .firsts = {2}},
        UmlautCase{.name = "no_umlaut_bytes_above_127", .disk = "Caf\xE9\x82\xA0\xFF\n", .firsts = {none}},
        UmlautCase{.name = "last_byte_of_a_step", .disk = a63 + "\xFC\n", .firsts = {63}},
        UmlautCase{.name = "first_byte_of_a_step", .disk = a63 + "a\xC4\n", .firsts = {64}},
        UmlautCase{.name = "lf_last_in_a_step", .disk = a63.substr(1) + "\r\n\xE4\n", .firsts = {none, 0}},
        UmlautCase{.name = "in_an_earlier_step", .disk = "aaaaa\xE4" + b70 + "\xF6\n", .firsts = {5}},
        UmlautCase{.name = "in_an_earlier_step_only", .disk = "x\nyy\xD6" + b70 + b70 + "\n", .firsts = {none, 2}},
        UmlautCase{.name = "steps_without_one_before", .disk = b70 + b70 + "\xDC\nz\n", .firsts = {140, none}},
        UmlautCase{.name = "in_the_line_before_only", .disk = "\xE4\n" + b70 + "\n" + a63 + "\n", .firsts = {0, none, none}},
        UmlautCase{.name = "line_over_the_block", .disk = "x\n" + long_line + "\xDC\r\n\xE4\n", .firsts = {none, long_line.size(), 0}},
        UmlautCase{.name = "last_line_without_lf", .disk = "a\r\nb\xE4", .firsts = {none, 1}},
        UmlautCase{.name = "byte_26", .disk = "\xE4\n\xF6\x1A\xE4\n", .firsts = {0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LineReader, TellsTheFirstUmlautByteOfLinesOfEveryShape) {
  std::mt19937 random(11);
  std::string disk;
  // \x82 and \xC5 are above 127 but not among the seven bytes sought, so a test for the high bit
  // alone would fail.
  const char bytes[] = {'a', '\r', '\n', '\xE4', '\xDF', '\x82', '\xC5'};
  while (disk.size() < 200000) {
    std::size_t length = random() % 200;
    for (std::size_t i = 0; i < length; ++i) disk += bytes[random() % sizeof bytes];
    disk += (random() % 2) ? "\r\n" : "\n";
  }
  std::vector<std::size_t> expected;
  // The reference drops only the CR at a line's end, so offsets of the bytes before it agree with
  // those in the reader's CR LF form.
  for (const std::string& line : reference_lines(disk)) expected.push_back(line.find_first_of("\xC4\xD6\xDC\xE4\xF6\xFC\xDF"));
  for (Finding finding : {Finding::searched, Finding::marked}) {
    for (std::size_t step : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{4093}, whole_file}) {
      LineReader reader(std::make_unique<ChunkedSource>(disk, step));
      std::vector<std::string> lines;
      EXPECT_EQ(expected, first_umlauts(reader, finding, lines))
          << "reads of " << step << " bytes" << (finding == Finding::marked ? ", marked by the cursor" : "");
    }
  }
}

TEST(LineReader, AClosedReaderReadsAsEnded) {
  LineReader reader(std::make_unique<ChunkedSource>("a\r\nb\r\n", whole_file));
  PaddedLine line;
  ASSERT_EQ(LineReader::Result::line, reader.next(line));
  // "b" already lies in the block unread; close() drops it with the block, and the emptied cursor
  // sends each later call to next_from_source(), which reports the end when there is no block.
  reader.close();
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
}

}  // namespace
}  // namespace dictprep
