#include "line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

// Hands out its data in reads of at most `step` bytes, then fails or ends.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string data, std::size_t step, bool fail_at_end = false)
      : data_(std::move(data)), step_(step), fail_at_end_(fail_at_end) {}
  long read(char* buffer, std::size_t size) override {
    ++reads;
    if (position_ == data_.size()) return fail_at_end_ ? -1 : 0;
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

std::vector<std::string> all_lines(LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line) == LineReader::Result::line) lines.emplace_back(line);
  return lines;
}

struct TextModeCase {
  const char* name;
  std::string disk;
  std::vector<std::string> lines;
};

void PrintTo(const TextModeCase& c, std::ostream* os) { *os << c.name; }

class TextModeTest : public ::testing::TestWithParam<TextModeCase> {};

TEST_P(TextModeTest, GivesTheLinesOfTheFileInEveryReadSize) {
  for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
    LineReader reader(std::make_unique<ChunkedSource>(GetParam().disk, step));
    EXPECT_EQ(GetParam().lines, all_lines(reader)) << "reads of " << step << " bytes";
  }
}

using S = std::string;
INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeTest,
    ::testing::Values(
        TextModeCase{"empty", "", {}},
        TextModeCase{"crlf_becomes_lf", "a\r\nb\r\n", {"a\n", "b\n"}},
        TextModeCase{"lone_lf_stays", "a\nb\n", {"a\n", "b\n"}},
        TextModeCase{"no_final_lf", "a\r\nbc", {"a\n", "bc"}},
        TextModeCase{"lone_cr_stays", "a\rb\r\n", {"a\rb\n"}},
        TextModeCase{"cr_cr_lf", "a\r\r\n", {"a\r\n"}},
        TextModeCase{"cr_last_in_file", "a\r", {"a\r"}},
        TextModeCase{"empty_lines", "\r\n\n\r\n", {"\n", "\n", "\n"}},
        TextModeCase{"byte_26_first", "\x1A" "a\r\n", {}},
        TextModeCase{"byte_26_mid_line", "ab\r\ncd\x1A" "ef\r\ngh\r\n", {"ab\n", "cd"}},
        TextModeCase{"byte_26_after_cr", "ab\r\x1A\n", {"ab\r"}},
        TextModeCase{"nul_is_data", S("a\0b\r\n\0\n", 7), {S("a\0b\n", 4), S("\0\n", 2)}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LineReader, CrLfAcrossTheBlockEdgeIsOneLineEnd) {
  std::string first(LineReader::block_size - 1, 'x');
  std::string disk = first + "\r\n" + "next\r\n";
  LineReader reader(std::make_unique<ChunkedSource>(disk, LineReader::block_size));
  std::vector<std::string> lines = all_lines(reader);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(first + "\n", lines[0]);
  EXPECT_EQ("next\n", lines[1]);
}

TEST(LineReader, LineLongerThanTheBlockComesWhole) {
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
    if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
    line += disk[i];
    if (disk[i] == '\n') lines.push_back(std::exchange(line, {}));
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(LineReader, ManyLinesOfEveryShapeInEveryReadSize) {
  std::mt19937 random(7);
  std::string disk;
  const char bytes[] = {'a', '\r', '\n', '\0', '\xE4', ' '};
  while (disk.size() < 300000) {
    std::size_t length = random() % 150;
    for (std::size_t i = 0; i < length; ++i) disk += bytes[random() % sizeof bytes];
    disk += (random() % 2) ? "\r\n" : "\n";
  }
  std::vector<std::string> expected = reference_lines(disk);
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64},
                           std::size_t{65}, std::size_t{4093}, std::size_t{1} << 20}) {
    LineReader reader(std::make_unique<ChunkedSource>(disk, step));
    EXPECT_EQ(expected, all_lines(reader)) << "reads of " << step << " bytes";
  }
}

TEST(LineReader, EndIsRememberedAndTheSourceNotAskedAgain) {
  auto source = std::make_unique<ChunkedSource>("a\r\nb", 1 << 20);
  ChunkedSource& counted = *source;
  LineReader reader(std::move(source));
  EXPECT_EQ((std::vector<std::string>{"a\n", "b"}), all_lines(reader));
  int reads = counted.reads;
  std::string_view line;
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(reads, counted.reads);
}

TEST(LineReader, NothingIsReadAfterByte26) {
  auto source = std::make_unique<ChunkedSource>("a\x1A" "b\r\nc\r\n", 2);
  ChunkedSource& counted = *source;
  LineReader reader(std::move(source));
  EXPECT_EQ((std::vector<std::string>{"a"}), all_lines(reader));
  std::string_view line;
  EXPECT_EQ(LineReader::Result::end, reader.next(line));
  EXPECT_EQ(1, counted.reads);
}

TEST(LineReader, ReadFailureIsNotTheEnd) {
  LineReader reader(std::make_unique<ChunkedSource>("a\r\nb", 1 << 20, /*fail_at_end=*/true));
  std::string_view line;
  ASSERT_EQ(LineReader::Result::line, reader.next(line));
  EXPECT_EQ("a\n", line);
  EXPECT_EQ(LineReader::Result::failure, reader.next(line));
  EXPECT_EQ(LineReader::Result::failure, reader.next(line));
}

}  // namespace
}  // namespace dictprep
