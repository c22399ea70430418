// UNPAIR followed by PAIRUP gives back what text mode makes of any line file
// whose every line ends in an LF: each CR LF or lone LF as CR LF, every
// other byte as it was, whatever the lengths of the lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bytes.h"
#include "expected_texts.h"
#include "memory_platform.h"
#include "pairup.h"
#include "unpair.h"

namespace dictprep {
namespace {

using testing::dos;
using testing::MemoryPlatform;

constexpr int case_count = 300;

// Lines as on disk, each ending in CR LF or a lone LF, of any byte but 26.
class LineFileGenerator {
 public:
  explicit LineFileGenerator(std::uint32_t seed) : random_(seed) {}

  std::vector<std::string> lines(bool with_one_over_a_block) {
    std::vector<std::string> lines(below(40));
    for (std::string& line : lines) line = this->line(length());
    if (with_one_over_a_block) {
      lines.insert(lines.begin() + below(static_cast<std::uint32_t>(lines.size()) + 1), line(300000));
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
    if (kind < 55) return below(20);
    if (kind < 80) return 20 + below(180);
    if (kind < 94) return 490 + below(20);  // some 500 bytes
    return 1000 + below(4000);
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

// What text mode makes of a line: its final LF, lone or after a CR, as CR LF.
std::string as_written(const std::string& line) {
  std::string body = line.substr(0, line.size() - 1);
  if (!body.empty() && body.back() == '\r') body.pop_back();
  return body + "\r\n";
}

TEST(RoundTrip, UnpairThenPairupGivesBackTheTextModeOfTheInput) {
  LineFileGenerator generate(20240611);
  for (int n = 0; n < case_count; ++n) {
    std::vector<std::string> lines = generate.lines(n % 100 == 7);
    std::string input, odd, even, paired, shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      input += lines[i];
      paired += as_written(lines[i]);
      (i % 2 == 0 ? odd : even) += as_written(lines[i]);
      if (i % 2 == 0) shown += "\x1BM" + as_written(lines[i]) + dos(expected::blanks_20 + "\n");
    }
    SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(lines.size()) + " lines");

    MemoryPlatform platform;
    platform.max_read = generate.max_read();
    platform.files["in"] = input;
    ASSERT_EQ(0, platform.run(unpair_main, {"unpair", "in", "odd", "even"}));
    EXPECT_BYTES(odd, platform.files["odd"]);
    EXPECT_BYTES(even, platform.files["even"]);
    EXPECT_BYTES(dos(expected::unpair_start) + shown + dos(expected::unpair_end), platform.out);

    platform.out.clear();
    ASSERT_EQ(0, platform.run(pairup_main, {"pairup", "odd", "even", "paired"}));
    EXPECT_BYTES(paired, platform.files["paired"]);
    EXPECT_BYTES(dos(expected::pairup_start) + shown + dos(expected::pairup_end), platform.out);
    EXPECT_EQ("", platform.err);
    if (HasFailure()) return;  // one case's hexdumps are enough
  }
}

}  // namespace
}  // namespace dictprep
