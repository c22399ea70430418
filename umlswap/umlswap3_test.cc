/*
 * Checks both parts of UMLSWAP3, the dialogue and the conversion behind it, by the bytes left in
 * the outfile and on the console. One table varies the lines and answers with a single Enter; a
 * second varies the keys over one fixed line. Single tests then cover output longer than the
 * writer's block, failing opens and writes, and write boundaries on a device, and the last group
 * starts the built program. The dialogue comes after both opens, so it heads the expected console
 * unless an open or the argument count fails.
 */
#include "umlswap3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"
#include "read_sizes.h"
#include "text_writer.h"
#include "umlaut_spelling.h"
#include "umlswap_testing.h"

namespace dictprep {
namespace {

using namespace testkit;  // NOLINT: the expected texts

// The files carry CR LF line ends, while the shown lines end in LF alone, or in nothing when the
// last line has none.
struct LineCase {
  const char* name;
  std::string infile;
  std::string outfile;
  std::vector<std::string> shown;  // the output lines, as the progress lines show them
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class Umlswap3Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Umlswap3Lines, SpellsOutEveryUmlautByteAndShowsEachLine) {
  const LineCase& c = GetParam();
  for_each_read_size([&](MemoryPlatform& platform) {
    platform.files["in"] = c.infile;
    // One Enter is enough for any number of lines, as the program asks only before the first.
    platform.keys = {enter};
    EXPECT_EQ(exit_status::success, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
    EXPECT_BYTES(c.outfile, platform.files["out"]);
    EXPECT_BYTES(dialogue + dos(texts::run_console(texts::umlswap3, c.shown)), platform.out);
    EXPECT_BYTES("", platform.err);
  });
}

// The most a line can grow: 1000 bytes become 3000, and with its LF the line fills 3001 of the 3 *
// 1001 = 3003 bytes reserved for it.
const std::string long_sharp_s(1000, '\xDF');
std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The conversion looks at single bytes, so the C4 in 82 C4 becomes A^ and the 82 stays alone
// before it. The strings with a NUL are given their length, because a plain literal would end at
// the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Umlswap3Lines,
    ::testing::Values(
        LineCase{.name = "empty_file", .infile = "", .outfile = "", .shown = {}},
        LineCase{.name = "mueller", .infile = "M\xFCller\r\n", .outfile = "Mu^ller\r\n", .shown = {"Mu^ller\n"}},
        LineCase{.name = "strasse",
                 .infile = "Stra\xDF" "e\r\n",
                 .outfile = "Stras|se\r\n",
                 .shown = {"Stras|se\n"}},
        LineCase{.name = "umlaut_first",
                 .infile = "\xC4pfel und \xD6l\r\n",
                 .outfile = "A^pfel und O^l\r\n",
                 .shown = {"A^pfel und O^l\n"}},
        LineCase{.name = "side_by_side",
                 .infile = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\r\n",
                 .outfile = "A^O^U^a^o^u^s|s\r\n",
                 .shown = {"A^O^U^a^o^u^s|s\n"}},
        LineCase{.name = "no_umlauts_and_empty_line",
                 .infile = "plain\r\n\r\nCaf\xE9\r\n",
                 .outfile = "plain\r\n\r\nCaf\xE9\r\n",
                 .shown = {"plain\n", "\n", "Caf\xE9\n"}},
        LineCase{.name = "last_line_without_lf",
                 .infile = "Tag\r\n\xFC" "ber",
                 .outfile = "Tag\r\nu^ber",
                 .shown = {"Tag\n", "u^ber"}},
        // Shift-JIS bytes that are umlaut bytes: te (82 C4), half-width to (C4), ha with
        // the semi-voiced mark (CA DF); a double-byte character without one passes.
        LineCase{.name = "shift_jis",
                 .infile = "\x82\xC4|\xC4|\xCA\xDF|\x82\xA0\r\n",
                 .outfile = "\x82" "A^|A^|\xCA" "s|s|\x82\xA0\r\n",
                 .shown = {"\x82" "A^|A^|\xCA" "s|s|\x82\xA0\n"}},
        // A line of any length is one line, converted and shown whole.
        LineCase{.name = "long_line",
                 .infile = long_sharp_s + "\r\nend\r\n",
                 .outfile = repeated("s|s", 1000) + "\r\nend\r\n",
                 .shown = {repeated("s|s", 1000) + "\n", "end\n"}},
        // NUL is a data byte: nothing after it is dropped.
        LineCase{.name = "nul_is_data",
                 .infile = std::string("a\0\xE4\r\nb\r\n", 8),
                 .outfile = std::string("a\0a^\r\nb\r\n", 9),
                 .shown = {std::string("a\0a^\n", 5), "b\n"}},
        LineCase{.name = "lone_cr_stays", .infile = "a\r\xF6\r\n", .outfile = "a\ro^\r\n", .shown = {"a\ro^\n"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Lines as read and converted, short and long, over several of the
// writer's blocks, up to `output_size` bytes of output.
struct ManyLines {
  std::string infile, outfile;
  std::vector<std::string> shown;  // as the progress lines show them
};

// The size is checked before each line and lines are added whole, so the outfile ends at or a
// little past output_size. A size of 0 gives no lines.
ManyLines many_lines(std::size_t output_size) {
  ManyLines lines;
  for (std::size_t i = 0; lines.outfile.size() < output_size; ++i) {
    std::string line = std::string(i % 97, 'x') + (i % 3 == 0 ? "" : "\xE4\xDF") + std::to_string(i);
    lines.infile += line + "\r\n";
    lines.outfile += spelled_out(line) + "\r\n";
    lines.shown.push_back(spelled_out(line) + "\n");
  }
  return lines;
}

TEST(Umlswap3Run, LinesThatCrossTheWritersBlocksAreWrittenAndShownWhole) {
  const ManyLines lines = many_lines(3 * TextWriter::block_size);
  MemoryPlatform platform;
  platform.files["in"] = lines.infile;
  platform.keys = {enter};
  EXPECT_EQ(exit_status::success, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  EXPECT_BYTES(lines.outfile, platform.files["out"]);
  EXPECT_BYTES(dialogue + dos(texts::run_console(texts::umlswap3, lines.shown)), platform.out);
}

// The write that fails is that of the first line that did not fit the
// writer's block: it is not shown, every line before it is.
TEST(Umlswap3Run, AFailedWriteIsReportedBeforeItsLineIsShown) {
  // Two blocks of output, so that one has to be written while lines are still being converted and
  // not just at the end.
  const ManyLines lines = many_lines(2 * TextWriter::block_size);
  // Has to be smaller than a block, so that the first block written is the one that fails.
  constexpr std::size_t room_on_disk = 1000;
  MemoryPlatform platform;
  platform.files["in"] = lines.infile;
  platform.write_fails_after["out"] = room_on_disk;
  platform.keys = {enter};
  EXPECT_EQ(exit_status::failure, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  EXPECT_BYTES(dos(texts::failure(texts::cant_write_outfile, "out", texts::reasons::disk_full)), platform.err);
  EXPECT_EQ(room_on_disk, platform.files["out"].size());
  // No end banner is expected, as the failure ends the run before it is printed.
  std::string shown = dialogue + umlswap3_start;
  std::size_t written = 0;
  for (const std::string& line : lines.shown) {
    // The outfile has a CR that the shown line lacks: the first line, 0 and LF, is 2 bytes here
    // and 3 in the file.
    written += line.size() + 1;
    // A line that fills the block exactly still fits and is shown. The program writes each line
    // before it prints it, so the line whose write fails stays off the screen.
    if (written > TextWriter::block_size) break;
    shown += umlswap3_progress(line);
  }
  EXPECT_BYTES(shown, platform.out);
}

struct DialogueCase {
  const char* name;
  // An empty or used-up list stands for a keyboard that has ended.
  std::vector<int> keys;
  std::string console;  // after the three dialogue lines
  int status;
};

void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }

class Umlswap3Dialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(Umlswap3Dialogue, OnlyEnterGoesOnAndOnlySpaceOrTheEndOfTheKeysStops) {
  const DialogueCase& c = GetParam();
  MemoryPlatform platform;
  platform.files["in"] = "\xDC\r\n";
  // Old contents tell a cut outfile from an untouched one: the open comes before the dialogue, so
  // even a stop leaves the file empty.
  platform.files["out"] = "old contents\r\n";
  platform.keys.assign(c.keys.begin(), c.keys.end());
  EXPECT_EQ(c.status, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  EXPECT_BYTES(dialogue + c.console, platform.out);
  EXPECT_BYTES("", platform.err);
  EXPECT_BYTES(c.status == exit_status::success ? "U^\r\n" : "", platform.files["out"]);
}

// All that a run prints once told to go on, for the one line DC that the test above puts in the
// infile.
const std::string converted = umlswap3_start + umlswap3_progress("U^\n") + umlswap3_end;

// A byte that is no answer repeats the key prompt alone, not the two lines before it: y, n, Enter
// gives two more prompts and then the conversion. The byte 0 counts as such a key, as only a
// negative value means that the keys have ended.
INSTANTIATE_TEST_SUITE_P(
    Cases, Umlswap3Dialogue,
    ::testing::Values(
        DialogueCase{.name = "enter", .keys = {enter}, .console = converted, .status = exit_status::success},
        DialogueCase{.name = "space", .keys = {space}, .console = stop_message, .status = exit_status::failure},
        DialogueCase{.name = "letters_before_enter",
                     .keys = {'y', 'n', enter},
                     .console = key_prompt + key_prompt + converted,
                     .status = exit_status::success},
        DialogueCase{
            .name = "letters_before_space", .keys = {'y', space}, .console = key_prompt + stop_message, .status = exit_status::failure},
        DialogueCase{
            .name = "line_feed_is_no_enter", .keys = {'\n', enter}, .console = key_prompt + converted, .status = exit_status::success},
        // A function key: two bytes, neither of them an answer.
        DialogueCase{.name = "two_byte_key",
                     .keys = {0x00, 0x3B, enter},
                     .console = key_prompt + key_prompt + converted,
                     .status = exit_status::success},
        DialogueCase{
            .name = "keys_after_the_answer_are_left", .keys = {enter, space}, .console = converted, .status = exit_status::success},
        DialogueCase{.name = "end_of_keys", .keys = {}, .console = stop_message, .status = exit_status::failure},
        DialogueCase{
            .name = "end_of_keys_after_a_letter", .keys = {'x'}, .console = key_prompt + stop_message, .status = exit_status::failure}),
    [](const auto& test) { return std::string(test.param.name); });

// The infile is opened before the dialogue but read only after Enter, so a read that would fail
// goes unnoticed.
TEST(Umlswap3Run, DecliningNeverReadsTheInput) {
  MemoryPlatform platform;
  platform.files["in"] = "\xDC\r\n";
  platform.read_fails_after["in"] = 0;  // any read would end the run with a read message
  platform.keys = {space};
  EXPECT_EQ(exit_status::failure, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  EXPECT_BYTES(dialogue + stop_message, platform.out);
  EXPECT_BYTES("", platform.err);
  EXPECT_BYTES("", platform.files["out"]);
}

TEST(Umlswap3Run, TheDialogueFollowsTheOpens) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
    int status;
  };
  // The count in the message includes the program's own name, so one file word is reported as 2
  // and three as 4. Naming the infile twice is refused at the second open.
  const Case cases[] = {
      {.words = {"umlswap3", "missing", "out"},
       .err = texts::failure(texts::cant_open_infile, "missing", texts::reasons::no_such_file),
       .status = exit_status::failure},
      {.words = {"umlswap3", "in", "locked"},
       .err = texts::failure(texts::cant_open_outfile, "locked", texts::reasons::permission_denied),
       .status = exit_status::failure},
      {.words = {"umlswap3", "in", "in"},
       .err = texts::failure(texts::cant_open_outfile, "in", texts::reasons::file_of_the_run("infile", "in")),
       .status = exit_status::failure},
      {.words = {"umlswap3", "in"},
       .err = texts::wrong_count(texts::umlswap3, 2),
       .status = exit_status::wrong_argument_count},
      {.words = {"umlswap3", "in", "out", "more"},
       .err = texts::wrong_count(texts::umlswap3, 4),
       .status = exit_status::wrong_argument_count},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    platform.files["in"] = "\xDC\r\n";
    platform.unwritable.insert("locked");
    platform.keys = {enter};
    EXPECT_EQ(c.status, platform.run(umlswap3_main, c.words)) << c.err;
    EXPECT_BYTES("", platform.out);
    EXPECT_BYTES(dos(c.err), platform.err);
    EXPECT_EQ(1u, platform.keys.size()) << "no key is asked for";
    // Matters most when both words are in: cutting the outfile would have emptied the infile.
    EXPECT_BYTES("\xDC\r\n", platform.files["in"]);
    EXPECT_FALSE(platform.files.count("more")) << c.err;
  }
}

// The outfile needs 4 bytes, U^ CR LF, and the disk takes 2. The failure has to be reported even
// though the output is far too short to fill a block.
TEST(Umlswap3Run, AFullDiskEndsTheRunWithStatusOne) {
  MemoryPlatform platform;
  platform.files["in"] = "\xDC\r\n";
  platform.write_fails_after["out"] = 2;
  platform.keys = {enter};
  EXPECT_EQ(exit_status::failure, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  EXPECT_BYTES(dos(texts::failure(texts::cant_write_outfile, "out", texts::reasons::disk_full)), platform.err);
}

TEST(Umlswap3Console, OnADeviceEachDialogueLineIsOneWriteBeforeTheKeyIsRead) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  platform.files["in"] = "\xE4\r\nb";
  platform.keys = {'y', enter};
  EXPECT_EQ(exit_status::success, platform.run(umlswap3_main, {"umlswap3", "in", "out"}));
  // The y brings the second key prompt. The last line, b, has no LF, so neither has its progress
  // line.
  EXPECT_EQ((std::vector<std::string>{purpose_line, question_line, key_prompt, key_prompt, umlswap3_start,
                                      umlswap3_progress("a^\n"), umlswap3_progress("b"), umlswap3_end}),
            platform.out_writes);
}

using Umlswap3Binary = BinaryWithKeys;

TEST_F(Umlswap3Binary, EnterConvertsTheFile) {
  dir.write("in", "M\xFCller\r\nStra\xDF" "e\r\n");
  auto result = run(UMLSWAP3_PATH, "\r");
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("Mu^ller\r\nStras|se\r\n", dir.read("out"));
  EXPECT_BYTES(dialogue + umlswap3_start + umlswap3_progress("Mu^ller\n") + umlswap3_progress("Stras|se\n") +
                   umlswap3_end,
               result.out);
  EXPECT_BYTES("", result.err);
}

TEST_F(Umlswap3Binary, TooFewKeysStopAndLeaveTheOutfileEmpty) {
  dir.write("in", "M\xFCller\r\n");
  dir.write("out", "old\r\n");
  // LF and y are no answers: each brings one more prompt, and then the end of the keys stops the
  // run. With no keys at all the stop follows the dialogue directly.
  for (const std::string keys : {"", "\n", "y"}) {
    auto result = run(UMLSWAP3_PATH, keys);
    EXPECT_EQ(exit_status::failure, result.status) << hexdump(keys);
    EXPECT_BYTES(dialogue + (keys.empty() ? "" : key_prompt) + stop_message, result.out);
    EXPECT_BYTES("", result.err);
    // A stop empties the outfile but does not remove it.
    EXPECT_TRUE(dir.exists("out"));
    EXPECT_BYTES("", dir.read("out"));
  }
}

TEST_F(Umlswap3Binary, SpaceStops) {
  dir.write("in", "M\xFCller\r\n");
  // The Enter behind the Space must not bring the run back, as the first answer already decides.
  auto result = run(UMLSWAP3_PATH, " \r");
  EXPECT_EQ(exit_status::failure, result.status);
  EXPECT_BYTES(dialogue + stop_message, result.out);
  EXPECT_BYTES("", dir.read("out"));
}

}  // namespace
}  // namespace dictprep
