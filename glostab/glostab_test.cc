#include "glostab.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"
#include "child_process.h"
#include "short_copy.h"
#include "text_writer.h"

namespace dictprep {
namespace {

using testing::MemoryPlatform;

const std::string start = "GLOSTAB  start\x1B[>5h\r\n\r\n";
const std::string end = "\x1BMGLOSTAB  end                    \x1B[>5l\r\n";
const std::string blanks = "                    ";

std::string progress(const std::string& headword) { return "\x1BM" + headword + blanks + "\r\n"; }

// Converts `line` as the loop does: behind it umlaut bytes, which a scan
// that looks past its end would take, and a target with room to spare.
std::string converted(const std::string& line) {
  std::string padded = line + std::string(spill_bytes, '\xDF');
  std::string out(3 * line.size() + spill_bytes, '\xC4');
  out.resize(convert_headword(std::string_view(padded.data(), line.size()), out.data()));
  return out;
}

TEST(ConvertHeadword, TransliteratesDropsTheLineFeedAndLowersTheCapital) {
  struct Case {
    std::string line, headword;
  };
  const Case cases[] = {
      {"Hund\n", "hund"},
      {"Stra\xDF" "e\n", "stras|se"},
      {"\xD6l\n", "o^l"},          // caret, then a small letter
      {"\xD6L\n", "O^L"},          // caret, then a capital
      {"USA\n", "USA"},
      {"\xC4\n", "A^"},            // caret, then the end
      {"A\n", "A"},
      {"A", "A"},
      {"\n", ""},
      {"", ""},
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF\n", "A^O^U^a^o^u^s|s"},
      {"B{x\n", "b{x"},            // 7B..7F lower like small letters
      {"B\x7F\n", "b\x7F"},
      {"B\x80\n", "B\x80"},        // 80..FF do not
      {"C\xE9line\n", "C\xE9line"},
      {"E\x82\xA0\n", "E\x82\xA0"},
      {"A^b\n", "a^b"},            // a caret already in the line counts the same
      {"A^B\n", "A^B"},
      {"a\xDF\n", "as|s"},         // a small first letter stays
      {"[bc\n", "[bc"},            // byte 0 outside A..Z
      {"@bc\n", "@bc"},
      {"Zoo\n", "zoo"},
      {std::string("A\0b\n", 4), std::string("A\0b", 3)},  // NUL is a byte below the small letters
      {"\x82\xDC\n", "\x82U^"},    // the second byte of a double-byte character
  };
  for (const Case& c : cases) EXPECT_BYTES(c.headword, converted(c.line));
}

TEST(ConvertHeadword, AHeadwordGrowsWithoutLimit) {
  std::string line(497, '\xDF');
  std::string expected;
  for (int i = 0; i < 497; ++i) expected += "s|s";
  line += "\n";
  EXPECT_EQ(expected, converted(line));
}

TEST(SplitGenderMarker, MatchesOnlyAtTheStartInTableOrder) {
  struct Case {
    std::string gloss, code, rest;
  };
  const Case cases[] = {
      {"(m.)x\n", "m", "x\n"},
      {"(f.)x\n", "f", "x\n"},
      {"(n.)x\n", "n", "x\n"},
      {"(pl.)x\n", "S", "x\n"},
      {"(f.pl.)x\n", "fS", "x\n"},  // "(f.)" is not the start of "(f.pl.)"
      {"(m/f)x\n", "mf", "x\n"},
      {"(m/f.)x\n", "mf", "x\n"},   // six bytes, before the five of "(m/f."
      {"(m/f. x\n", "mf", " x\n"},
      {"(n.)\n", "n", "\n"},
      {"(m.) x\n", "m", " x\n"},
      {" (m.)x\n", "", " (m.)x\n"},
      {"(M.)x\n", "", "(M.)x\n"},
      {"(m.pl.)x\n", "", "(m.pl.)x\n"},
      {"(m\n", "", "(m\n"},
      {"(m", "", "(m"},        // a last line cut short
      {"(m/f", "", "(m/f"},
      {"(", "", "("},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Behind the gloss the rest of a marker, which must not count.
    std::string padded = c.gloss + ".)" + std::string(spill_bytes, ')');
    std::string_view gloss = std::string_view(padded).substr(0, c.gloss.size());
    EXPECT_EQ(c.code, split_gender_marker(gloss)) << c.gloss;
    EXPECT_EQ(c.rest, gloss) << c.gloss;
  }
}

struct RunCase {
  const char* name;
  std::string pairs;
  std::string records;
  std::vector<std::string> shown;  // headwords on the progress lines
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class GlostabRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(GlostabRun, WritesTheRecordsAndShowsEachHeadword) {
  const RunCase& c = GetParam();
  MemoryPlatform platform;
  platform.files["pairs.txt"] = c.pairs;
  EXPECT_EQ(0, platform.run(glostab_main, {"glostab", "pairs.txt", "records.txt"}));
  EXPECT_BYTES(c.records, platform.files["records.txt"]);
  std::string console = start;
  for (const std::string& headword : c.shown) console += progress(headword);
  EXPECT_BYTES(console + end, platform.out);
  EXPECT_BYTES("", platform.err);
}

const std::string long_headword(600, 'H');
const std::string long_gloss(5000, 'g');
// Transliterated, larger than any buffer of the frame.
const std::string huge_umlauts(100000, '\xDF');
std::string huge_transliterated() {
  std::string text;
  for (std::size_t i = 0; i < huge_umlauts.size(); ++i) text += "s|s";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlostabRun,
    ::testing::Values(
        RunCase{"empty", "", "", {}},
        RunCase{"one_headword", "Hund\r\n", "hund\t\t", {"hund"}},
        RunCase{"umlaut_and_marker", "\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\n",
                "u^bung\t\tf\t\x97\xFB\x8F\x4B\r\n", {"u^bung"}},
        RunCase{"two_records", "Apfel\r\n(m.)x\r\nBirne\r\n(f.) y\r\n",
                "apfel\t\tm\tx\r\nbirne\t\tf\t y\r\n", {"apfel", "birne"}},
        RunCase{"empty_headword_and_gloss", "\r\n\r\n", "\t\t\t\r\n", {""}},
        RunCase{"marker_alone", "Kind\r\n(n.)\r\n", "kind\t\tn\t\r\n", {"kind"}},
        RunCase{"gloss_umlauts_unchanged", "Ofen\r\n\xE4\xDF\r\n", "ofen\t\t\t\xE4\xDF\r\n", {"ofen"}},
        RunCase{"last_gloss_without_lf", "Tag\r\n(m.)day", "tag\t\tm\tday", {"tag"}},
        RunCase{"lone_lf_ends_lines_too", "Tag\n(m.)day\n", "tag\t\tm\tday\r\n", {"tag"}},
        RunCase{"tab_passes", "a\tb\r\nc\td\r\n", "a\tb\t\t\tc\td\r\n", {"a\tb"}},
        // Long lines are one line each: the pairing after them holds.
        RunCase{"long_lines_keep_the_pairing",
                "X" + long_headword + "\r\n" + long_gloss + "\r\nHund\r\n(m.)dog\r\n",
                "X" + long_headword + "\t\t\t" + long_gloss + "\r\nhund\t\tm\tdog\r\n",
                {"X" + long_headword, "hund"}},
        RunCase{"records_larger_than_the_buffer",
                "Z" + huge_umlauts + "\r\n" + huge_umlauts + "\r\nB\r\nb\r\n",
                "z" + huge_transliterated() + "\t\t\t" + huge_umlauts + "\r\nB\t\t\tb\r\n",
                {"z" + huge_transliterated(), "B"}},
        // Long halves keep the capital rule and the gender marker.
        RunCase{"long_pair_with_capital_and_marker",
                "Ka" + std::string(70000, 'x') + "\r\n(m/f.)" + std::string(70000, 'g') + "\r\nB\r\nb\r\n",
                "ka" + std::string(70000, 'x') + "\t\tmf\t" + std::string(70000, 'g') + "\r\nB\t\t\tb\r\n",
                {"ka" + std::string(70000, 'x'), "B"}},
        RunCase{"nul_is_data", std::string("A\0b\r\n(m.)x\0y\r\nC\r\nz\r\n", 20),
                std::string("A\0b\t\tm\tx\0y\r\nC\t\t\tz\r\n", 19), {std::string("A\0b", 3), "C"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GlostabConsole, OnADeviceEachProgressLineIsOneWrite) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  platform.files["pairs"] = "Eins\r\n1\r\nZwei\r\n2\r\n";
  EXPECT_EQ(0, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  EXPECT_EQ((std::vector<std::string>{start, progress("eins"), progress("zwei"), end}), platform.out_writes);
}

// A full disk in the middle of the run: reported once, after the progress
// line of the record that did not fit, and nothing follows it.
TEST(GlostabFailure, AFullDiskEndsTheRunAfterWhatWasShown) {
  MemoryPlatform platform;
  std::string pairs;
  for (std::size_t i = 0; i < 2 * TextWriter::block_size / 20; ++i) {
    pairs += "Wort" + std::to_string(i) + "\r\n(m.)gloss of the word\r\n";
  }
  platform.files["pairs"] = pairs;
  platform.write_fails_after["records"] = 100;
  EXPECT_EQ(1, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  EXPECT_BYTES("can't write outfile 'records'.\r\n", platform.err);
  EXPECT_EQ(100u, platform.files["records"].size());
  // The records shown are those of the first buffer, up to the one that
  // no longer fit into it.
  std::string shown = start;
  std::size_t before_last = 0, with_last = 0;
  for (int i = 0; shown.size() < platform.out.size(); ++i) {
    std::string word = "wort" + std::to_string(i);
    shown += progress(word);
    before_last = with_last;
    with_last += word.size() + 23;  // "\t\tm\tgloss of the word\r\n"
  }
  EXPECT_BYTES(shown, platform.out);
  EXPECT_LE(before_last, TextWriter::block_size);
  EXPECT_GT(with_last, TextWriter::block_size - 40);
}

// The real binary, for what only the operating system shows.
class GlostabBinary : public ::testing::Test {
 protected:
  testing::ProcessResult run(const std::vector<std::string>& args) {
    testing::ProcessOptions options;
    options.directory = dir.path();
    return testing::run_process(GLOSTAB_PATH, args, options);
  }
  testing::TempDir dir;
};

TEST_F(GlostabBinary, ConvertsAFileWithStatusZero) {
  dir.write("pairs", "Hund\r\n(m.)\x8C\xA2\r\n");
  auto result = run({"pairs", "records"});
  EXPECT_EQ(0, result.status);
  EXPECT_BYTES("hund\t\tm\t\x8C\xA2\r\n", dir.read("records"));
  EXPECT_BYTES(start + progress("hund") + end, result.out);
  EXPECT_BYTES("", result.err);
}

TEST_F(GlostabBinary, WrongArgumentCountsAreStatusTwo) {
  const std::string message = "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. ";
  const std::string usage = " usage: GLOSTAB infile-name outfile-name \r\n";
  auto too_few = run({"pairs"});
  EXPECT_EQ(2, too_few.status);
  EXPECT_BYTES(message + "2\r\n" + usage, too_few.err);
  auto too_many = run({"a", "b", "c"});
  EXPECT_EQ(2, too_many.status);
  EXPECT_BYTES(message + "4\r\n" + usage, too_many.err);
  EXPECT_BYTES("", too_many.out);
  EXPECT_FALSE(dir.exists("b"));
}

TEST_F(GlostabBinary, OpenFailuresAreStatusOne) {
  dir.write("pairs", "a\r\nb\r\n");
  ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"missing", "out"}, "Can't open infile 'missing'.\r\n"},
      {{"folder", "out"}, "Can't open infile 'folder'.\r\n"},
      {{"pairs", "folder"}, "can't open outfile 'folder'.\r\n"},
      {{"pairs", "no/such/dir"}, "can't open outfile 'no/such/dir'.\r\n"},
  };
  for (const Case& c : cases) {
    auto result = run(c.args);
    EXPECT_EQ(1, result.status) << c.err;
    EXPECT_BYTES(c.err, result.err);
    EXPECT_BYTES("", result.out);
  }
  EXPECT_FALSE(dir.exists("out"));
}

TEST_F(GlostabBinary, TheOutputNeverCutsTheInput) {
  const std::string pairs = "Hund\r\n(m.)dog\r\n";
  dir.write("pairs", pairs);
  ASSERT_EQ(0, link(dir.file("pairs").c_str(), dir.file("hard").c_str()));
  ASSERT_EQ(0, symlink("pairs", dir.file("soft").c_str()));
  for (const char* output : {"pairs", "hard", "soft", "./pairs"}) {
    auto result = run({"pairs", output});
    EXPECT_EQ(1, result.status) << output;
    EXPECT_BYTES("can't open outfile '" + std::string(output) + "'.\r\n", result.err);
    EXPECT_BYTES(pairs, dir.read("pairs"));
  }
}

TEST_F(GlostabBinary, AFullDiskIsReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  dir.write("pairs", "Hund\r\n(m.)dog\r\n");
  auto result = run({"pairs", "/dev/full"});
  EXPECT_EQ(1, result.status);
  EXPECT_BYTES("can't write outfile '/dev/full'.\r\n", result.err);
}

TEST_F(GlostabBinary, OutputToANullDeviceWorks) {
  dir.write("pairs", "Hund\r\n(m.)dog\r\n");
  auto result = run({"pairs", "/dev/null"});
  EXPECT_EQ(0, result.status);
  EXPECT_BYTES("", result.err);
}

}  // namespace
}  // namespace dictprep
