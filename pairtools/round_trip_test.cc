// UNPAIR followed by PAIRUP gives back what text mode makes of any line file
// whose every line ends in an LF: each CR LF or lone LF as CR LF, every
// other byte as it was, whatever the lengths of the lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"
#include "pairup.h"
#include "program_model.h"
#include "unpair.h"

namespace dictprep {
namespace {

using testkit::dos;
using testkit::MemoryPlatform;
using testkit::Outcome;
namespace exit_status = testkit::exit_status;

constexpr int case_count = 300;
constexpr std::uint32_t generator_seed = 20240611;
constexpr std::uint32_t most_lines = 40;
// Longer than the reader's 256 KiB block; in cases 7, 107 and 207.
constexpr std::size_t line_over_a_block = 300000;
bool holds_a_line_over_a_block(int n) { return n % 100 == 7; }

// How often each run of line lengths comes, in percent of the lines.
struct Lengths {
  std::uint32_t percent;
  std::size_t shortest;
  std::uint32_t choices;
};
constexpr Lengths line_lengths[] = {
    {.percent = 55, .shortest = 0, .choices = 20},
    {.percent = 25, .shortest = 20, .choices = 180},
    {.percent = 14, .shortest = 490, .choices = 20},
    {.percent = 6, .shortest = 1000, .choices = 4000},
};

// Lines as on disk, each ending in CR LF or a lone LF, of any byte but 26.
class LineFileGenerator {
 public:
  explicit LineFileGenerator(std::uint32_t seed) : random_(seed) {}

  std::vector<std::string> lines(bool with_one_over_a_block) {
    std::vector<std::string> lines(below(most_lines));
    for (std::string& line : lines) line = this->line(length());
    if (with_one_over_a_block) {
      lines.insert(lines.begin() + below(static_cast<std::uint32_t>(lines.size()) + 1), line(line_over_a_block));
    }
    return lines;
  }

  // Largest read() results, from one byte (every CR LF split) to whole files.
  std::size_t max_read() {
    constexpr std::size_t sizes[] = {1, 2, 3, 7, 64, 4096, std::size_t{1} << 20};
    return sizes[below(std::size(sizes))];
  }

 private:
  std::uint32_t below(std::uint32_t bound) {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(random_() % bound);
  }

  std::size_t length() {
    std::uint32_t kind = below(100);
    for (const Lengths& lengths : line_lengths) {
      if (kind < lengths.percent) return lengths.shortest + below(lengths.choices);
      kind -= lengths.percent;
    }
    return 0;
  }

  std::string line(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += byte();
    text += below(2) == 0 ? "\r\n" : "\n";
    return text;
  }

  // Weighted towards the bytes text mode and byte strings could get wrong.
  char byte() {
    std::uint32_t kind = below(10);
    if (kind == 0) return '\r';
    if (kind == 1) return '\0';
    if (kind < 5) return static_cast<char>(0x80 + below(0x80));
    if (kind < 8) return static_cast<char>(' ' + below(95));
    for (;;) {
      char any = static_cast<char>(below(256));
      if (any != '\n' && any != '\x1A') return any;
    }
  }

  std::mt19937 random_;
};

TEST(RoundTrip, UnpairThenPairupGivesBackTheTextModeOfTheInput) {
  LineFileGenerator generate(generator_seed);
  for (int n = 0; n < case_count; ++n) {
    std::vector<std::string> lines = generate.lines(holds_a_line_over_a_block(n));
    std::string input = testkit::joined(lines);
    SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(lines.size()) + " lines");
    Outcome split = testkit::unpair_model.run({.names = {"in", "odd", "even"}, .inputs = {input}});
    Outcome paired =
        testkit::pairup_model.run({.names = {"odd", "even", "paired"}, .inputs = {split.files[2], split.files[3]}});

    MemoryPlatform platform;
    platform.max_read = generate.max_read();
    platform.files["in"] = input;
    ASSERT_EQ(exit_status::success, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
    EXPECT_BYTES(split.files[2], platform.files["odd"]);
    EXPECT_BYTES(split.files[3], platform.files["even"]);
    EXPECT_BYTES(split.out, platform.out);

    platform.out.clear();
    ASSERT_EQ(exit_status::success, platform.run(pairup_main, {"pairup", "odd", "even", "paired"}));
    // Every line ends in an LF: each comes back with CR LF, nothing else changed.
    EXPECT_BYTES(dos(testkit::memory_text(input)), platform.files["paired"]);
    EXPECT_BYTES(paired.out, platform.out);
    EXPECT_EQ("", platform.err);
    if (HasFailure()) return;  // one case's hexdumps are enough
  }
}

}  // namespace
}  // namespace dictprep
