#include "glostab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "memory_platform.h"
#include "padded_text.h"
#include "program_model.h"
#include "read_sizes.h"
#include "text_writer.h"

namespace dictprep {
namespace {

using testkit::dos;
using testkit::MemoryPlatform;
using testkit::PaddedText;
using testkit::texts::failure;
using testkit::texts::glostab;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// The console as it receives them, CR LF.
const std::string start = dos(glostab.start_banner);
const std::string end = dos(glostab.end_banner);
// `headword` is the converted one, as in "hund" for "Hund".
std::string progress(const std::string& headword) { return dos(texts::progress(glostab, headword)); }

// Converts `line` as the loop does: behind it umlaut bytes, which a scan
// that looks past its end would take, and a target with room to spare.
std::string converted(const std::string& line) {
  PaddedText padded(testkit::as_read(line), '\xDF');
  std::string out(3 * line.size() + spill_bytes, '\xC4');
  out.resize(convert_headword(padded.line(), out.data()));
  return out;
}

TEST(ConvertHeadword, TransliteratesDropsTheLineFeedAndLowersTheCapital) {
  struct Case {
    std::string line, headword;
  };
  // For "\xD6l" the buffer holds "O^l": the second byte is a caret and the third a small letter,
  // so O (4F) plus 20 hex gives o. For "\xC4" it holds "A^" with a NUL behind, which is no small
  // letter, so the capital stays. The capital rule works on the transliterated bytes, not on those
  // of the line.
  const Case cases[] = {
      {.line = "Hund\n", .headword = "hund"},
      {.line = "Stra\xDF" "e\n", .headword = "stras|se"},
      {.line = "\xD6l\n", .headword = "o^l"},          // caret, then a small letter
      {.line = "\xD6L\n", .headword = "O^L"},          // caret, then a capital
      {.line = "USA\n", .headword = "USA"},
      {.line = "\xC4\n", .headword = "A^"},            // caret, then the end
      {.line = "A\n", .headword = "A"},
      {.line = "A", .headword = "A"},
      {.line = "\n", .headword = ""},
      {.line = "", .headword = ""},
      {.line = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\n", .headword = "A^O^U^a^o^u^s|s"},
      {.line = "B{x\n", .headword = "b{x"},            // 7B..7F lower like small letters
      {.line = "B\x7F\n", .headword = "b\x7F"},
      {.line = "B\x80\n", .headword = "B\x80"},        // 80..FF do not
      {.line = "C\xE9line\n", .headword = "C\xE9line"},
      {.line = "E\x82\xA0\n", .headword = "E\x82\xA0"},
      {.line = "A^b\n", .headword = "a^b"},            // a caret already in the line counts the same
      {.line = "A^B\n", .headword = "A^B"},
      {.line = "a\xDF\n", .headword = "as|s"},         // a small first letter stays
      {.line = "[bc\n", .headword = "[bc"},            // byte 0 outside A..Z
      {.line = "@bc\n", .headword = "@bc"},
      {.line = "Zoo\n", .headword = "zoo"},
      {.line = std::string("A\0b\n", 4), .headword = std::string("A\0b", 3)},  // NUL is a byte below the small letters
      {.line = "\x82\xDC\n", .headword = "\x82U^"},    // the second byte of a double-byte character
  };
  for (const Case& c : cases) EXPECT_BYTES(c.headword, converted(c.line));
}

TEST(ConvertHeadword, AHeadwordGrowsWithoutLimit) {
  // 497 bytes become 1491, the full three for one that the room allows for.
  constexpr int sharp_s_count = 497;
  std::string line(sharp_s_count, '\xDF');
  std::string expected;
  for (int i = 0; i < sharp_s_count; ++i) expected += "s|s";
  line += "\n";
  EXPECT_EQ(expected, converted(line));
}

TEST(SplitGenderMarker, MatchesOnlyAtTheStartInTableOrder) {
  struct Case {
    std::string gloss, code, rest;
  };
  // "(m/f.)x" fails at "(m/f)", whose fifth byte differs, and matches "(m/f.)" next, which leaves
  // "x". "(m/f. x" fails there too and falls to "(m/f.", which leaves " x". Were the last two
  // markers swapped, "(m/f.)x" would leave ")x".
  const Case cases[] = {
      {.gloss = "(m.)x\n", .code = "m", .rest = "x\n"},
      {.gloss = "(f.)x\n", .code = "f", .rest = "x\n"},
      {.gloss = "(n.)x\n", .code = "n", .rest = "x\n"},
      {.gloss = "(pl.)x\n", .code = "S", .rest = "x\n"},
      {.gloss = "(f.pl.)x\n", .code = "fS", .rest = "x\n"},  // "(f.)" is not the start of "(f.pl.)"
      {.gloss = "(m/f)x\n", .code = "mf", .rest = "x\n"},
      {.gloss = "(m/f.)x\n", .code = "mf", .rest = "x\n"},   // six bytes, before the five of "(m/f."
      {.gloss = "(m/f. x\n", .code = "mf", .rest = " x\n"},
      {.gloss = "(n.)\n", .code = "n", .rest = "\n"},
      {.gloss = "(m.) x\n", .code = "m", .rest = " x\n"},
      {.gloss = " (m.)x\n", .code = "", .rest = " (m.)x\n"},
      {.gloss = "(M.)x\n", .code = "", .rest = "(M.)x\n"},
      {.gloss = "(m.pl.)x\n", .code = "", .rest = "(m.pl.)x\n"},
      {.gloss = "(m\n", .code = "", .rest = "(m\n"},
      {.gloss = "(m", .code = "", .rest = "(m"},        // a last line cut short
      {.gloss = "(m/f", .code = "", .rest = "(m/f"},
      {.gloss = "(", .code = "", .rest = "("},
      {.gloss = "", .code = "", .rest = ""},
  };
  for (const Case& c : cases) {
    // Behind the gloss the rest of a marker, or a whole one, which must not count.
    for (std::string_view behind : {".)", "(m.)"}) {
      // With ".)" behind it "(m/f" reads in memory as the marker "(m/f.)", and the masked
      // comparison agrees; the length test, 4 against 6, turns it down. The empty gloss with
      // "(m.)" behind it even passes the test of the first byte and is stopped by its length 0.
      PaddedText padded(c.gloss, behind);
      // Made anew for each pass, because split_gender_marker moves the start of the line it is
      // given.
      PaddedLine gloss = padded.line();
      EXPECT_EQ(c.code, split_gender_marker(gloss)) << c.gloss << " with " << behind << " behind it";
      // The rest is compared as well, since a match must take off the whole marker and a miss
      // nothing.
      EXPECT_EQ(c.rest, gloss.text()) << c.gloss << " with " << behind << " behind it";
    }
  }
}

struct PairCase {
  const char* name;
  std::string pairs;
  std::string records;
  std::vector<std::string> shown;  // headwords on the progress lines
};

// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class GlostabRun : public ::testing::TestWithParam<PairCase> {};

TEST_P(GlostabRun, WritesTheRecordsAndShowsEachHeadword) {
  const PairCase& c = GetParam();
  testkit::for_each_read_size([&](MemoryPlatform& platform) {
    platform.files["pairs.txt"] = c.pairs;
    EXPECT_EQ(exit_status::success, platform.run(glostab_main, {"glostab", "pairs.txt", "records.txt"}));
    EXPECT_BYTES(c.records, platform.files["records.txt"]);
    EXPECT_BYTES(dos(texts::run_console(glostab, c.shown)), platform.out);
    EXPECT_BYTES("", platform.err);
  });
}

// Follows an X in its case: a capital followed by a capital is not lowered, so the X stays.
const std::string long_headword(600, 'H');
const std::string long_gloss(5000, 'g');
// Transliterated, larger than any buffer of the frame.
const std::string huge_umlauts(100000, '\xDF');
// Three bytes for each of the 100000, so 300000 in one headword.
std::string huge_transliterated() {
  std::string text;
  for (std::size_t i = 0; i < huge_umlauts.size(); ++i) text += "s|s";
  return text;
}
// Halves longer than 64 KiB.
const std::string long_half(70000, 'x');
// 70000 bytes, where 64 KiB are 65536.
const std::string long_gloss_half(70000, 'g');

// "Hund" without a gloss line gives "hund\t\t" and still success, since the headword's half is
// written before the gloss is read. An empty pair gives three tabs: two end the headword's half,
// one ends the empty gender code. A "B" alone stays a capital, as nothing follows it. The NUL case
// gives its lengths, 20 and 19, because a string made from a plain literal would end at the first
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlostabRun,
    ::testing::Values(
        PairCase{.name = "empty", .pairs = "", .records = "", .shown = {}},
        PairCase{.name = "one_headword", .pairs = "Hund\r\n", .records = "hund\t\t", .shown = {"hund"}},
        PairCase{.name = "umlaut_and_marker",
                 .pairs = "\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\n",
                 .records = "u^bung\t\tf\t\x97\xFB\x8F\x4B\r\n",
                 .shown = {"u^bung"}},
        PairCase{.name = "two_records",
                 .pairs = "Apfel\r\n(m.)x\r\nBirne\r\n(f.) y\r\n",
                 .records = "apfel\t\tm\tx\r\nbirne\t\tf\t y\r\n",
                 .shown = {"apfel", "birne"}},
        PairCase{.name = "empty_headword_and_gloss", .pairs = "\r\n\r\n", .records = "\t\t\t\r\n", .shown = {""}},
        PairCase{.name = "marker_alone", .pairs = "Kind\r\n(n.)\r\n", .records = "kind\t\tn\t\r\n", .shown = {"kind"}},
        PairCase{.name = "gloss_umlauts_unchanged",
                 .pairs = "Ofen\r\n\xE4\xDF\r\n",
                 .records = "ofen\t\t\t\xE4\xDF\r\n",
                 .shown = {"ofen"}},
        PairCase{
            .name = "last_gloss_without_lf", .pairs = "Tag\r\n(m.)day", .records = "tag\t\tm\tday", .shown = {"tag"}},
        PairCase{.name = "lone_lf_ends_lines_too",
                 .pairs = "Tag\n(m.)day\n",
                 .records = "tag\t\tm\tday\r\n",
                 .shown = {"tag"}},
        PairCase{.name = "tab_passes", .pairs = "a\tb\r\nc\td\r\n", .records = "a\tb\t\t\tc\td\r\n", .shown = {"a\tb"}},
        // Long lines are one line each: the pairing after them holds.
        PairCase{.name = "long_lines_keep_the_pairing",
                 .pairs = "X" + long_headword + "\r\n" + long_gloss + "\r\nHund\r\n(m.)dog\r\n",
                 .records = "X" + long_headword + "\t\t\t" + long_gloss + "\r\nhund\t\tm\tdog\r\n",
                 .shown = {"X" + long_headword, "hund"}},
        PairCase{.name = "records_larger_than_the_buffer",
                 .pairs = "Z" + huge_umlauts + "\r\n" + huge_umlauts + "\r\nB\r\nb\r\n",
                 .records = "z" + huge_transliterated() + "\t\t\t" + huge_umlauts + "\r\nB\t\t\tb\r\n",
                 .shown = {"z" + huge_transliterated(), "B"}},
        // Long halves keep the capital rule and the gender marker.
        PairCase{.name = "long_pair_with_capital_and_marker",
                 .pairs = "Ka" + long_half + "\r\n(m/f.)" + long_gloss_half + "\r\nB\r\nb\r\n",
                 .records = "ka" + long_half + "\t\tmf\t" + long_gloss_half + "\r\nB\t\t\tb\r\n",
                 .shown = {"ka" + long_half, "B"}},
        PairCase{.name = "nul_is_data",
                 .pairs = std::string("A\0b\r\n(m.)x\0y\r\nC\r\nz\r\n", 20),
                 .records = std::string("A\0b\t\tm\tx\0y\r\nC\t\t\tz\r\n", 19),
                 .shown = {std::string("A\0b", 3), "C"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GlostabConsole, OnADeviceEachProgressLineIsOneWrite) {
  MemoryPlatform platform;
  // Makes the division into writes matter: `out_writes` keeps them apart, while `out` would show
  // the same bytes for one large write.
  platform.out_is_device = true;
  platform.files["pairs"] = "Eins\r\n1\r\nZwei\r\n2\r\n";
  EXPECT_EQ(exit_status::success, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  // Four writes in order; a progress line held back and joined to the next would make fewer.
  EXPECT_EQ((std::vector<std::string>{start, progress("eins"), progress("zwei"), end}), platform.out_writes);
}

// Enough pairs for most to be taken from the reader's block, past the frame.
TEST(GlostabConsole, OnADeviceTheHeadwordsOfTheBlockAreOneWriteEach) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  std::vector<std::string> writes{start};
  for (int i = 0; i < 40; ++i) {
    std::string number = std::to_string(i);
    // "\xC4rger0" becomes "A^rger0", and the small r after the caret lowers the capital, hence
    // "a^rger0" below. The marker "(m.)" must not reach the console.
    platform.files["pairs"] += "\xC4rger" + number + "\r\n(m.)gloss " + number + "\r\n";
    writes.push_back(progress("a^rger" + number));
  }
  writes.push_back(end);
  EXPECT_EQ(exit_status::success, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  // Compares the whole list, so a line written twice, joined to another or out of order fails too.
  EXPECT_EQ(writes, platform.out_writes);
}

// A full disk in the middle of the run: reported once, after the progress
// line of the record that did not fit, and nothing follows it.
TEST(GlostabFailure, AFullDiskEndsTheRunAfterWhatWasShown) {
  constexpr std::size_t room_on_disk = 100;
  const std::string record_after_headword = "\t\tm\tgloss of the word\r\n";
  constexpr std::size_t record_most = 40;  // "wort", its number and the rest of the record
  MemoryPlatform platform;
  std::string pairs;
  // Records of some 20 bytes, for two blocks of the writer.
  for (std::size_t i = 0; i < 2 * TextWriter::block_size / 20; ++i) {
    pairs += "Wort" + std::to_string(i) + "\r\n(m.)gloss of the word\r\n";
  }
  platform.files["pairs"] = pairs;
  platform.write_fails_after["records"] = room_on_disk;
  EXPECT_EQ(exit_status::failure, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  EXPECT_BYTES(dos(failure(texts::cant_write_outfile, "records", texts::reasons::disk_full)), platform.err);
  EXPECT_EQ(room_on_disk, platform.files["records"].size());
  // The records shown are those of the first buffer, up to the first one
  // that does not fit into it.
  std::string shown = start;
  std::size_t before_last = 0, with_last = 0;
  for (int i = 0; shown.size() < platform.out.size(); ++i) {
    std::string word = "wort" + std::to_string(i);
    shown += progress(word);
    before_last = with_last;
    with_last += word.size() + record_after_headword.size();
  }
  EXPECT_BYTES(shown, platform.out);
  EXPECT_LE(before_last, TextWriter::block_size);
  EXPECT_GT(with_last, TextWriter::block_size - record_most);
}

// Lines cut by the reads at many places and records and progress lines past
// their buffers' ends: pairs go the frame's way with nothing in hand, with
// the headword alone, or with the whole pair, and come out as the model's.
TEST(GlostabRun, PairsAtTheEndsOfTheBuffersComeOutWhole) {
  std::string pairs;
  for (int i = 0; pairs.size() < 3 * TextWriter::block_size; ++i) {
    std::string number = std::to_string(i);
    pairs += "\xC4pfel" + number + (i % 3 == 0 ? "\n" : "\r\n");
    pairs += (i % 2 == 0 ? "(m.)" : "") + std::string(static_cast<std::size_t>(i % 7), 'g') + number + "\r\n";
  }
  pairs += "Letzter\r\n";  // a last headword without its gloss line
  const testkit::Outcome expected = testkit::glostab_model.run({.names = {"pairs", "records"}, .inputs = {pairs}});
  for (std::size_t max_read : {std::size_t{1} << 20, std::size_t{97}, std::size_t{64}}) {
    SCOPED_TRACE("reads of at most " + std::to_string(max_read));
    MemoryPlatform platform;
    platform.max_read = max_read;
    platform.files["pairs"] = pairs;
    EXPECT_EQ(expected.status, platform.run(glostab_main, {"glostab", "pairs", "records"}));
    EXPECT_BYTES(expected.files.at(2), platform.files["records"]);
    EXPECT_BYTES(expected.out, platform.out);
    EXPECT_BYTES(expected.err, platform.err);
  }
}

// The real binary, for what only the operating system shows.
class GlostabBinary : public ::testing::Test {
 protected:
  testkit::ProcessResult run(const std::vector<std::string>& args) {
    testkit::ProcessOptions options;
    options.directory = dir.path();
    return testkit::run_process(GLOSTAB_PATH, args, options);
  }
  testkit::TempDir dir;
};

TEST_F(GlostabBinary, ConvertsAFileWithStatusZero) {
  dir.write("pairs", "Hund\r\n(m.)\x8C\xA2\r\n");
  auto result = run({"pairs", "records"});
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("hund\t\tm\t\x8C\xA2\r\n", dir.read("records"));
  // Standard output is a pipe or file here, not a terminal, so the banner's escapes arrive as the
  // program wrote them.
  EXPECT_BYTES(start + progress("hund") + end, result.out);
  EXPECT_BYTES("", result.err);
}

TEST_F(GlostabBinary, OutputToANullDeviceWorks) {
  dir.write("pairs", "Hund\r\n(m.)dog\r\n");
  // The check that keeps an outfile from being the infile must let a device through.
  auto result = run({"pairs", "/dev/null"});
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("", result.err);
}

}  // namespace
}  // namespace dictprep
