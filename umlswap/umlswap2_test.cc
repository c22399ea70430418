/*
 * Compares, byte for byte, the outfile and console of UMLSWAP2 with what given infile bytes and
 * keys must produce. A table of cases drives one parameterised test that runs umlswap2_main on a
 * MemoryPlatform, which holds the files, the keys and the captured output. Single tests then look
 * at write boundaries, a failed open and a wrong argument count, and the last group starts the
 * built program. Files and keys must be in place before a run; the expectations read the same
 * platform or directory after it.
 */
#include "umlswap2.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"
#include "read_sizes.h"
#include "umlswap_testing.h"

namespace dictprep {
namespace {

using namespace testkit;  // NOLINT: the expected texts

// What goes into one run, the infile and the keys, and what must come out of it. The table's
// designated initializers have to follow this member order.
struct AnswerCase {
  const char* name;
  std::string infile;
  // In the order they are read, one for each umlaut byte. A shorter list is allowed: the questions
  // left then keep their bytes.
  std::vector<int> keys;
  std::string outfile;
  std::string console;  // between the banners
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase. A failure then shows the case's name and not a dump of the object.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Umlswap2Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Umlswap2Answers, EachKeyByteDecidesOneUmlautByte) {
  const AnswerCase& c = GetParam();
  for_each_read_size([&](MemoryPlatform& platform) {
    platform.files["in"] = c.infile;
    // A run uses up the platform's keys, so each one starts with a fresh copy of the case's.
    platform.keys.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(exit_status::success, platform.run(umlswap2_main, {"umlswap2", "in", "out"}));
    EXPECT_BYTES(c.outfile, platform.files["out"]);
    EXPECT_BYTES(umlswap2_start + c.console + umlswap2_end, platform.out);
    EXPECT_BYTES("", platform.err);
    // A leftover key means that a question was not asked. Keys that run out early are not noticed
    // here, only by the outfile and console checks above.
    EXPECT_TRUE(platform.keys.empty()) << "every key answers a question";
  });
}

// A piece with one umlaut byte: the question, the answer line, the result line.
std::string one_question(const std::string& line, const std::string& before, const std::string& answered,
                         const std::string& result) {
  // For the line M FC ller and Enter, the pieces are the line with its LF, then M, then Mu^, then
  // Mu^ller with its LF. A line with two umlaut bytes needs the question and answer helpers twice,
  // so it can't use this.
  return umlswap2_question(line, before) + umlswap2_answer(answered) + umlswap2_result(result);
}

// The line as a question shows it, with LF alone and not the CR LF of the infile. The literal is
// split before the e because a hex escape takes in every hex digit that follows, so DF and e would
// become one escape out of range.
const std::string groesse = "Gr\xF6\xDF" "e\n";
// Longer than any line a screen shows, on either side of its umlaut byte.
const std::string long_before(600, 'a');
const std::string long_after(600, 'b');
const std::string long_line = long_before + "\xE4" + long_after + "\n";

// Names end up in test names, so they must be unique and hold only letters, digits and
// underscores. E9 is not an umlaut byte here, so Caf E9 needs no key. The bytes 82 C4 C4 CA DF
// raise three questions, at C4, C4 and DF, and three Enters turn them into 82 A^ A^ CA s|s.
INSTANTIATE_TEST_SUITE_P(
    Cases, Umlswap2Answers,
    ::testing::Values(
        AnswerCase{.name = "empty_file", .infile = "", .keys = {}, .outfile = "", .console = ""},
        AnswerCase{.name = "no_umlaut_asks_nothing",
                   .infile = "plain\r\nCaf\xE9\r\n",
                   .keys = {},
                   .outfile = "plain\r\nCaf\xE9\r\n",
                   .console = umlswap2_result("plain\n") + umlswap2_result("Caf\xE9\n")},
        // The screen of one question, written out whole once.
        AnswerCase{.name = "mueller_enter",
                   .infile = "M\xFCller\r\n",
                   .keys = {enter},
                   .outfile = "Mu^ller\r\n",
                   .console = "+M\xFCller\r\n\r\n'M'\r\nRET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\r\n/Mu^/\r\n=Mu^ller\r\n\r\n"},
        AnswerCase{.name = "mueller_space",
                   .infile = "M\xFCller\r\n",
                   .keys = {space},
                   .outfile = "M\xFCller\r\n",
                   .console = one_question("M\xFCller\n", "M", "M\xFC", "M\xFCller\n")},
        AnswerCase{.name = "mueller_other_key",
                   .infile = "M\xFCller\r\n",
                   .keys = {'x'},
                   .outfile = "M\xFCller\r\n",
                   .console = one_question("M\xFCller\n", "M", "M\xFC", "M\xFCller\n")},
        AnswerCase{.name = "line_feed_is_no_enter",
                   .infile = "M\xFCller\r\n",
                   .keys = {'\n'},
                   .outfile = "M\xFCller\r\n",
                   .console = one_question("M\xFCller\n", "M", "M\xFC", "M\xFCller\n")},
        // The second question shows the piece as read and the first answer applied.
        AnswerCase{.name = "groesse_enter_then_space",
                   .infile = "Gr\xF6\xDF" "e\r\n",
                   .keys = {enter, space},
                   .outfile = "Gro^\xDF" "e\r\n",
                   .console = umlswap2_question(groesse, "Gr") + umlswap2_answer("Gro^") +
                              umlswap2_question(groesse, "Gro^") + umlswap2_answer("Gro^\xDF") +
                              umlswap2_result("Gro^\xDF" "e\n")},
        AnswerCase{.name = "umlaut_first",
                   .infile = "\xC4pfel\r\n",
                   .keys = {enter},
                   .outfile = "A^pfel\r\n",
                   .console = one_question("\xC4pfel\n", "", "A^", "A^pfel\n")},
        AnswerCase{.name = "two_side_by_side",
                   .infile = "\xC4\xD6\r\n",
                   .keys = {enter, enter},
                   .outfile = "A^O^\r\n",
                   .console = umlswap2_question("\xC4\xD6\n", "") + umlswap2_answer("A^") +
                              umlswap2_question("\xC4\xD6\n", "A^") + umlswap2_answer("A^O^") +
                              umlswap2_result("A^O^\n")},
        // A key of two bytes: the first answers this line, the second the next line's question.
        AnswerCase{.name = "two_byte_key_across_lines",
                   .infile = "\xE4\r\nno\r\n\xF6\r\n",
                   .keys = {0xE0, enter},
                   .outfile = "\xE4\r\nno\r\no^\r\n",
                   .console = one_question("\xE4\n", "", "\xE4", "\xE4\n") + umlswap2_result("no\n") +
                              one_question("\xF6\n", "", "o^", "o^\n")},
        AnswerCase{.name = "last_line_without_lf",
                   .infile = "\xFC",
                   .keys = {enter},
                   .outfile = "u^",
                   .console = one_question("\xFC", "", "u^", "u^")},
        // Shift-JIS bytes that are umlaut bytes raise questions like any other.
        AnswerCase{.name = "shift_jis_enter",
                   .infile = "\x82\xC4\xC4\xCA\xDF\r\n",
                   .keys = {enter, enter, enter},
                   .outfile = "\x82" "A^A^\xCA" "s|s\r\n",
                   .console = umlswap2_question("\x82\xC4\xC4\xCA\xDF\n", "\x82") +
                              umlswap2_answer("\x82" "A^") +
                              umlswap2_question("\x82\xC4\xC4\xCA\xDF\n",
                                                "\x82" "A^") +
                              umlswap2_answer("\x82" "A^A^") +
                              umlswap2_question("\x82\xC4\xC4\xCA\xDF\n",
                                                "\x82" "A^A^\xCA") +
                              umlswap2_answer("\x82" "A^A^\xCA" "s|s") +
                              umlswap2_result("\x82" "A^A^\xCA" "s|s\n")},
        AnswerCase{.name = "shift_jis_space",
                   .infile = "\x82\xC4\xC4\xCA\xDF\r\n",
                   .keys = {space, space, space},
                   .outfile = "\x82\xC4\xC4\xCA\xDF\r\n",
                   .console = umlswap2_question("\x82\xC4\xC4\xCA\xDF\n", "\x82") + umlswap2_answer("\x82\xC4") +
                              umlswap2_question("\x82\xC4\xC4\xCA\xDF\n", "\x82\xC4") +
                              umlswap2_answer("\x82\xC4\xC4") +
                              umlswap2_question("\x82\xC4\xC4\xCA\xDF\n", "\x82\xC4\xC4\xCA") +
                              umlswap2_answer("\x82\xC4\xC4\xCA\xDF") + umlswap2_result("\x82\xC4\xC4\xCA\xDF\n")},
        // A line of any length is one line, shown whole in its question.
        AnswerCase{.name = "long_line",
                   .infile = long_line,
                   .keys = {enter},
                   .outfile = crlf(long_before + "a^" + long_after + "\n"),
                   .console = one_question(long_line, long_before, long_before + "a^",
                                           long_before + "a^" + long_after + "\n")},
        AnswerCase{.name = "nul_is_data",
                   .infile = std::string("\0\xE4\0\r\n", 5),
                   .keys = {enter},
                   .outfile = std::string("\0a^\0\r\n", 6),
                   .console = one_question(std::string("\0\xE4\0\n", 4), std::string("\0", 1), std::string("\0a^", 3),
                                           std::string("\0a^\0\n", 5))},
        // Once the keys have ended, every question left is answered as with Space.
        AnswerCase{.name = "end_of_keys_keeps_the_rest",
                   .infile = "\xC4\xD6\r\n\xDC\r\n",
                   .keys = {enter},
                   .outfile = "A^\xD6\r\n\xDC\r\n",
                   .console = umlswap2_question("\xC4\xD6\n", "") + umlswap2_answer("A^") +
                              umlswap2_question("\xC4\xD6\n", "A^") + umlswap2_answer("A^\xD6") +
                              umlswap2_result("A^\xD6\n") + one_question("\xDC\n", "", "\xDC", "\xDC\n")}),
    [](const auto& test) { return std::string(test.param.name); });

// Compares the list of writes and not the joined text, which would look the same if a print were
// split or two were merged. The question spans several lines and still has to arrive as one write.
TEST(Umlswap2Console, OnADeviceEachPrintIsOneWrite) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  platform.files["in"] = "\xE4x\r\n";
  platform.keys = {enter};
  EXPECT_EQ(exit_status::success, platform.run(umlswap2_main, {"umlswap2", "in", "out"}));
  EXPECT_EQ((std::vector<std::string>{umlswap2_start, umlswap2_question("\xE4x\n", ""), umlswap2_answer("a^"),
                                      umlswap2_result("a^x\n"), umlswap2_end}),
            platform.out_writes);
}

// The outfile is opened after the infile but before the start banner, so a failure there has to
// leave both screen and keyboard untouched.
TEST(Umlswap2Run, NoQuestionBeforeBothFilesAreOpen) {
  MemoryPlatform platform;
  platform.files["in"] = "\xE4\r\n";
  platform.unwritable.insert("out");
  platform.keys = {enter};
  EXPECT_EQ(exit_status::failure, platform.run(umlswap2_main, {"umlswap2", "in", "out"}));
  EXPECT_BYTES("", platform.out);
  EXPECT_BYTES(dos(texts::failure(texts::cant_open_outfile, "out", texts::reasons::permission_denied)), platform.err);
  // Enter is still waiting, so no key was read.
  EXPECT_EQ(1u, platform.keys.size());
}

// The count is checked before either open. The outfile matters most here, as opening it would cut
// it to length zero.
TEST(Umlswap2Run, AWrongArgumentCountTouchesNoFile) {
  MemoryPlatform platform;
  platform.files["in"] = "keep\r\n";
  platform.files["out"] = "keep too\r\n";
  EXPECT_EQ(exit_status::wrong_argument_count, platform.run(umlswap2_main, {"umlswap2"}));
  EXPECT_BYTES("", platform.out);
  EXPECT_BYTES(dos(texts::wrong_count(texts::umlswap2, 1)), platform.err);
  // Compares the whole map, so a file newly created by the run fails this as well as a changed
  // one.
  EXPECT_EQ((std::map<std::string, std::string>{{"in", "keep\r\n"}, {"out", "keep too\r\n"}}), platform.files);
}

using Umlswap2Binary = BinaryWithKeys;

// CR is 13 and spells out F6; LF is 10 and keeps DF. If the two were read as a single LF, F6 would
// be kept as well and the outfile would differ.
TEST_F(Umlswap2Binary, CarriageReturnReplacesAndLineFeedKeeps) {
  dir.write("in", "Gr\xF6\xDF" "e\r\n");
  auto result = run(UMLSWAP2_PATH, "\r\n");
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("Gro^\xDF" "e\r\n", dir.read("out"));
  EXPECT_BYTES(umlswap2_start + umlswap2_question(groesse, "Gr") + umlswap2_answer("Gro^") +
                   umlswap2_question(groesse, "Gro^") + umlswap2_answer("Gro^\xDF") +
                   umlswap2_result("Gro^\xDF" "e\n") + umlswap2_end,
               result.out);
  EXPECT_BYTES("", result.err);
}

// The end of the keys is no error here: both questions are still printed, each is answered as
// kept, and the status is success. UMLSWAP3 stops with a failure in the same situation.
TEST_F(Umlswap2Binary, NoKeysAtAllKeepsEveryUmlautAndEndsNormally) {
  dir.write("in", "\xC4\r\n\xDF\r\n");
  auto result = run(UMLSWAP2_PATH, "");
  EXPECT_EQ(exit_status::success, result.status);
  EXPECT_BYTES("\xC4\r\n\xDF\r\n", dir.read("out"));
  EXPECT_BYTES(umlswap2_start + one_question("\xC4\n", "", "\xC4", "\xC4\n") +
                   one_question("\xDF\n", "", "\xDF", "\xDF\n") + umlswap2_end,
               result.out);
}

TEST_F(Umlswap2Binary, AMissingInfileIsStatusOne) {
  auto result = run(UMLSWAP2_PATH, "\r");
  EXPECT_EQ(exit_status::failure, result.status);
  EXPECT_BYTES(dos(texts::failure(texts::cant_open_infile, "in", texts::reasons::no_such_file)), result.err);
  EXPECT_BYTES("", result.out);
  // The infile is opened first, so the run ends before the outfile can be created.
  EXPECT_FALSE(dir.exists("out"));
}

}  // namespace
}  // namespace dictprep
