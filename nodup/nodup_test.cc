/*
 * Checks nodup_main on an in-memory platform, and the key extraction under it on its own. Tables
 * state what a run leaves in its files and on both console streams, in LF form, which dos turns
 * into disk form for the comparison. One test spells out the raw bytes, and another checks the
 * order of writes across the two streams. A generated input of 30000 lines is compared with the
 * outcome of a separate model, and the last tests cover runs that fail while reading or writing.
 */
#include "nodup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "memory_platform.h"
#include "padded_text.h"
#include "program_model.h"
#include "read_sizes.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using testkit::dos;
using testkit::MemoryPlatform;
using testkit::PaddedText;
using testkit::RunCase;
using testkit::texts::failure;
using testkit::texts::nodup;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

const std::string start_banner(nodup.start_banner);
const std::string end_banner(nodup.end_banner);
std::string first_key(std::string_view key) { return texts::filled(texts::nodup_first_key, {key}); }
std::string progress(std::string_view key) { return texts::progress(nodup, key); }
// Adds no line end of its own: the line's LF ends the message, and a last line without one leaves
// the message open.
std::string duplicate(std::string_view line) { return texts::filled(texts::nodup_duplicate, {line}); }

struct KeyCase {
  const char* name;
  std::string line;
  std::string key;
};

TEST(ExtractKey, EndsAtTheFirstTabOrBlank) {
  // These lines go straight to extract_key, without the reader that takes CR LF as one line end,
  // so the CR in "Apfel\r\n" belongs to the key. The full-width blank is the two bytes 81 40,
  // neither of them a tab (09) or a blank (20), so it can't end a key.
  const std::vector<KeyCase> cases{
      {.name = "tab", .line = "Apfel\tapple\n", .key = "Apfel"},
      {.name = "blank", .line = "Apfel apple\n", .key = "Apfel"},
      {.name = "blank before tab", .line = "Apfel x\ty\n", .key = "Apfel"},
      {.name = "tab before blank", .line = "Apfel\tx y\n", .key = "Apfel"},
      {.name = "neither keeps the line feed", .line = "Apfel\n", .key = "Apfel\n"},
      {.name = "neither, last line without line feed", .line = "Apfel", .key = "Apfel"},
      {.name = "leading blank", .line = " Apfel\n", .key = ""},
      {.name = "leading tab", .line = "\tApfel\n", .key = ""},
      {.name = "empty line", .line = "\n", .key = "\n"},
      {.name = "nothing", .line = "", .key = ""},
      {.name = "full-width blank does not end a key", .line = "Apfel\x81\x40rot\tred\n", .key = "Apfel\x81\x40rot"},
      {.name = "NUL is an ordinary byte", .line = "A\0b\tc\n"s, .key = "A\0b"s},
      {.name = "NUL in a key with line feed", .line = "A\0b\n"s, .key = "A\0b\n"s},
      {.name = "lone CR is data", .line = "Apfel\r\n", .key = "Apfel\r\n"},
  };
  for (const KeyCase& c : cases) {
    PaddedText line(c.line, " \t");  // the end of a key behind the line must not count
    EXPECT_BYTES(c.key, extract_key(line.line()).text()) << c.name;
  }
}

TEST(ExtractKey, LongLineIsOneKey) {
  // The blank that ends the key stands at offset 5000, so the search must go on through a long
  // stretch without a match.
  std::string key(5000, 'k');
  PaddedText line(key + " gloss\n", '\n');
  EXPECT_BYTES(key, extract_key(line.line()).text());
}

// One run over `input`; every expected text is in memory form (LF).
struct GroupCase {
  const char* name;
  std::string input;
  std::string outfile;
  // Every line of a repeated group, its first included, so that line stands in both files.
  std::string errfile;
  std::string out;  // standard output
  std::string err;  // standard error
};

// The console texts follow one pattern: the first line shows its key alone, each later line gives
// a progress line, and a group's first line is announced only when its second arrives. Three empty
// lines in a row give one key, two progress lines and three announcements. A key that holds its LF
// is shown with it. Two bare "Apfel" lines are equal only if both have the LF: when the last one
// lacks it, the keys are "Apfel\n" and "Apfel", and both lines are kept.
std::vector<GroupCase> group_cases() {
  const std::string long_gloss(1000, 'g');
  // The third line of its case adds one byte to this word, so a comparison that stopped early
  // would take it for a duplicate.
  const std::string long_word(2000, 'w');
  return {
      {.name = "three Apfel then Birne",
       .input = "Apfel\tapple\nApfel\tpomme\nApfel\tmela\nBirne\tpear\n",
       .outfile = "Apfel\tapple\nBirne\tpear\n",
       .errfile = "Apfel\tapple\nApfel\tpomme\nApfel\tmela\n",
       .out = start_banner + first_key("Apfel") + progress("Apfel") + progress("Apfel") + progress("Birne") +
           end_banner,
       .err = duplicate("Apfel\tapple\n") + duplicate("Apfel\tpomme\n") + duplicate("Apfel\tmela\n")},
      {.name = "two duplicate groups in a row",
       .input = "a 1\na 2\nb 1\nb 2\n",
       .outfile = "a 1\nb 1\n",
       .errfile = "a 1\na 2\nb 1\nb 2\n",
       .out = start_banner + first_key("a") + progress("a") + progress("b") + progress("b") + end_banner,
       .err = duplicate("a 1\n") + duplicate("a 2\n") + duplicate("b 1\n") + duplicate("b 2\n")},
      {.name = "unsorted keys lie apart",
       .input = "b x\na x\nb y\n",
       .outfile = "b x\na x\nb y\n",
       .errfile = "",
       .out = start_banner + first_key("b") + progress("a") + progress("b") + end_banner,
       .err = ""},
      {.name = "case counts",
       .input = "Apfel x\napfel y\n",
       .outfile = "Apfel x\napfel y\n",
       .errfile = "",
       .out = start_banner + first_key("Apfel") + progress("apfel") + end_banner,
       .err = ""},
      {.name = "tab and blank alike",
       .input = "Apfel\tx\nApfel y\n",
       .outfile = "Apfel\tx\n",
       .errfile = "Apfel\tx\nApfel y\n",
       .out = start_banner + first_key("Apfel") + progress("Apfel") + end_banner,
       .err = duplicate("Apfel\tx\n") + duplicate("Apfel y\n")},
      {.name = "keyless lines keep their line feed in the key",
       .input = "Apfel\nApfel\n",
       .outfile = "Apfel\n",
       .errfile = "Apfel\nApfel\n",
       .out = start_banner + first_key("Apfel\n") + progress("Apfel\n") + end_banner,
       .err = duplicate("Apfel\n") + duplicate("Apfel\n")},
      {.name = "Apfel with line feed then Apfel with a gloss",
       .input = "Apfel\nApfel x\n",
       .outfile = "Apfel\nApfel x\n",
       .errfile = "",
       .out = start_banner + first_key("Apfel\n") + progress("Apfel") + end_banner,
       .err = ""},
      {.name = "Apfel with line feed then Apfel without",
       .input = "Apfel\nApfel",
       .outfile = "Apfel\nApfel",
       .errfile = "",
       .out = start_banner + first_key("Apfel\n") + progress("Apfel") + end_banner,
       .err = ""},
      {.name = "consecutive empty lines",
       .input = "\n\n\nx\n",
       .outfile = "\nx\n",
       .errfile = "\n\n\n",
       .out = start_banner + first_key("\n") + progress("\n") + progress("\n") + progress("x\n") + end_banner,
       .err = duplicate("\n") + duplicate("\n") + duplicate("\n")},
      {.name = "leading blank and tab share the empty key",
       .input = " a\n\tb\nc d\n",
       .outfile = " a\nc d\n",
       .errfile = " a\n\tb\n",
       .out = start_banner + first_key("") + progress("") + progress("c") + end_banner,
       .err = duplicate(" a\n") + duplicate("\tb\n")},
      {.name = "one line",
       .input = "Apfel\tapple\n",
       .outfile = "Apfel\tapple\n",
       .errfile = "",
       .out = start_banner + first_key("Apfel") + end_banner,
       .err = ""},
      {.name = "duplicate group on a last line without line feed",
       .input = "Apfel x\nApfel y",
       .outfile = "Apfel x\n",
       .errfile = "Apfel x\nApfel y",
       .out = start_banner + first_key("Apfel") + progress("Apfel") + end_banner,
       .err = duplicate("Apfel x\n") + duplicate("Apfel y")},
      {.name = "full-width blank does not split",
       .input = "Apfel\x81\x40x\tone\nApfel\x81\x40y\ttwo\n",
       .outfile = "Apfel\x81\x40x\tone\nApfel\x81\x40y\ttwo\n",
       .errfile = "",
       .out = start_banner + first_key("Apfel\x81\x40x") + progress("Apfel\x81\x40y") + end_banner,
       .err = ""},
      {.name = "a long line is one line with one key",
       .input = "Apfel\t" + long_gloss + "\nApfel\tshort\nBirne\n",
       .outfile = "Apfel\t" + long_gloss + "\nBirne\n",
       .errfile = "Apfel\t" + long_gloss + "\nApfel\tshort\n",
       .out = start_banner + first_key("Apfel") + progress("Apfel") + progress("Birne\n") + end_banner,
       .err = duplicate("Apfel\t" + long_gloss + "\n") + duplicate("Apfel\tshort\n")},
      {.name = "a long key is shown and compared whole",
       .input = long_word + "\n" + long_word + "\n" + long_word + "x\n",
       .outfile = long_word + "\n" + long_word + "x\n",
       .errfile = long_word + "\n" + long_word + "\n",
       .out = start_banner + first_key(long_word + "\n") + progress(long_word + "\n") +
           progress(long_word + "x\n") + end_banner,
       .err = duplicate(long_word + "\n") + duplicate(long_word + "\n")},
      {.name = "NUL bytes are part of the key",
       .input = "A\0x\tone\nA\0y\ttwo\nA\0y\tthree\n"s,
       .outfile = "A\0x\tone\nA\0y\ttwo\n"s,
       .errfile = "A\0y\ttwo\nA\0y\tthree\n"s,
       .out = start_banner + first_key("A\0x"s) + progress("A\0y"s) + progress("A\0y"s) + end_banner,
       .err = duplicate("A\0y\ttwo\n"s) + duplicate("A\0y\tthree\n"s)},
  };
}

TEST(NodupRun, GroupsNeighbouringLinesByKey) {
  testkit::for_each_case_at_each_read_size(group_cases(), [](MemoryPlatform& platform, const GroupCase& c) {
    platform.files["in"] = dos(c.input);
    EXPECT_EQ(exit_status::success, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
    EXPECT_BYTES(dos(c.outfile), platform.files["out"]);
    EXPECT_BYTES(dos(c.errfile), platform.files["err"]);
    EXPECT_BYTES(dos(c.out), platform.out);
    EXPECT_BYTES(dos(c.err), platform.err);
  });
}

TEST(NodupRun, WritesTheFirstCaseByteForByte) {
  MemoryPlatform platform;
  platform.files["in"] = "Apfel\tapple\r\nApfel\tpomme\r\nBirne\tpear\r\n";
  EXPECT_EQ(exit_status::success, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
  EXPECT_BYTES("Apfel\tapple\r\nBirne\tpear\r\n", platform.files["out"]);
  EXPECT_BYTES("Apfel\tapple\r\nApfel\tpomme\r\n", platform.files["err"]);
  // Spelled out without the helpers above, so a slip in their texts can't stand on both sides of
  // the comparison.
  EXPECT_BYTES(
      "NODUP  start\x1B[>5h\r\n" "Apfel\r\n" "\x1BMApfel                              \r\n"
      "\x1BMBirne                              \r\n" "NODUP  end                         \x1B[>5l\r\n",
      platform.out);
  // The split before DATA is needed: D and A are hex digits and would be taken into the escape
  // \xA1.
  EXPECT_BYTES(
      "\x8F\x64\x95\xA1" "DATA=Apfel\tapple\r\n" "\x8F\x64\x95\xA1" "DATA=Apfel\tpomme\r\n",
      platform.err);
}

TEST(NodupRun, AnnouncesEachDuplicateAfterItsProgressLine) {
  MemoryPlatform platform;
  // The writes to both streams are checked as one list, which shows their order; two separate
  // texts can't. The second line's progress comes before the announcement of the first line,
  // because that line is known to repeat only once the second has been read.
  platform.out_is_device = true;
  platform.err_is_device = true;
  platform.files["in"] = "Apfel\tapple\nApfel\tpomme\nApfel\tmela\nBirne\tpear\n";
  EXPECT_EQ(exit_status::success, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
  const std::vector<std::string> expected{
      dos(start_banner),
      dos(first_key("Apfel")),
      dos(progress("Apfel")),
      dos(duplicate("Apfel\tapple\n")),
      dos(duplicate("Apfel\tpomme\n")),
      dos(progress("Apfel")),
      dos(duplicate("Apfel\tmela\n")),
      dos(progress("Birne")),
      dos(end_banner),
  };
  testkit::expect_writes(expected, platform.console_writes);
}

const std::string sample = "Apfel x\nApfel y\nBirne z\n";

// Groups of one to four lines, keys ended by a tab, a blank or the line's
// end, lines of many lengths, as on disk.
std::string grouped_lines(int count) {
  const char* const separators[] = {"\t", " ", ""};
  std::string text;
  // The inner loop counts `i`, one for each line, and makes at least one line for each group, so
  // the outer loop ends. The last group is cut short when `count` is reached.
  for (int i = 0, group = 0; i < count; ++group) {
    // Where group % 7 is 3 the key is that of the group before, so neighbours may join. Groups 9
    // and 10 are both "k9", ended by a tab and a blank, and form one group for NODUP. Groups 2 and
    // 3 are both "k2", but group 2 has no separator, so its key holds the LF and the two stay
    // apart.
    const std::string key = "k" + std::to_string(group % 7 == 3 ? group - 1 : group);
    const char* separator = separators[group % 3];
    // The division gives 1 only where group % 4 is 3 and 0 elsewhere, so those groups have 1 +
    // group % 5 lines and the others have one. Group 7 has three lines, group 8 has one.
    for (int in_group = 0; in_group <= group % 4 / 3 * (group % 5) && i < count; ++in_group, ++i) {
      text += key + separator;
      // Up to 299 bytes of filler, and only behind a separator: without one they would become part
      // of the key, and the lines of a group would no longer match.
      if (*separator != '\0') text += std::string(static_cast<std::size_t>(i * 37 % 300), 'x');
      text += i % 3 == 0 ? "\n" : "\r\n";
    }
  }
  return text;
}

struct ManyLinesCase {
  const char* name;
  std::size_t max_read;
  bool console_is_device;
};

// More lines than fill the reader's block and the writers' buffers, at
// reads that end inside lines: every line the lent loop hands to the frame,
// a duplicate or not, comes out once, whole and in its place.
TEST(NodupRun, LinesHandedToTheFrameComeOutOnceInOrder) {
  const ManyLinesCase cases[] = {
      {.name = "reads that end inside lines", .max_read = 1000, .console_is_device = false},
      {.name = "whole files at once", .max_read = std::size_t{1} << 20, .console_is_device = false},
      {.name = "console on a device", .max_read = 777, .console_is_device = true},
  };
  const std::string input = grouped_lines(30000);
  // The model is run once for all cases, as neither the read size nor the kind of console may
  // change a result.
  const testkit::Outcome expected = testkit::nodup_model.run({.names = {"in", "out", "err"}, .inputs = {input}});
  for (const ManyLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    platform.max_read = c.max_read;
    platform.out_is_device = platform.err_is_device = c.console_is_device;
    platform.files["in"] = input;
    EXPECT_EQ(exit_status::success, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
    // 2 and 3 are the argument positions of outfile and errfile, as in nodup_main. The model's
    // texts are compared without dos, so they must already be in disk form.
    EXPECT_BYTES(expected.files.at(2), platform.files["out"]);
    EXPECT_BYTES(expected.files.at(3), platform.files["err"]);
    EXPECT_BYTES(expected.out, platform.out);
    EXPECT_BYTES(expected.err, platform.err);
  }
}

std::vector<RunCase> failure_cases() {
  const std::vector<std::string> words{"nodup", "in", "out", "err"};
  // What a run over the sample shows when it gets through the loop and fails while closing the
  // files. The end banner is missing, as it comes after the close.
  const std::string loop_out = start_banner + first_key("Apfel") + progress("Apfel") + progress("Birne");
  const std::string loop_err = duplicate("Apfel x\n") + duplicate("Apfel y\n");
  return {
      {.name = "empty infile leaves the outputs as they were",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             // NODUP reads the first line before it opens the outputs, and opening is what cuts
             // them, so their old text must still be there.
             p.files["in"] = "";
             p.files["out"] = "old out";
             p.files["err"] = "old err";
           },
       .out = start_banner,
       .err = failure(texts::cant_read_infile, "in", texts::reasons::holds_no_line),
       .status = exit_status::failure,
       .files = {{"in", ""}, {"out", "old out"}, {"err", "old err"}}},
      {.name = "infile starting with byte 26 creates no output",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             // Byte 26 ends the text, so the infile has no first line although bytes follow. The
             // literal is split because the A would be taken into the hex escape.
             p.files["in"] =
                 "\x1A" "Apfel x\r\n";
           },
       .out = start_banner,
       .err = failure(texts::cant_read_infile, "in", texts::reasons::holds_no_line),
       .status = exit_status::failure,
       .files = {{"in",
                  "\x1A" "Apfel x\r\n"}}},
      {.name = "first read fails",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             p.files["in"] = dos(sample);
             // No byte arrives, as with an empty infile, but the message must give the device
             // error and not say that the file holds no line.
             p.read_fails_after["in"] = 0;
           },
       .out = start_banner,
       .err = failure(texts::cant_read_infile, "in", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"in", dos(sample)}}},
      {.name = "read fails in the loop, what was written stays",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             p.files["in"] = dos("Apfel x\nBirne y\nCitrone z\n");
             // The limit is two lines of 9 bytes, 18 in all. "Birne y" closes the group of "Apfel
             // x", which is written. "Birne y" is then held until the next line shows whether its
             // key repeats, and as that read fails it does not get to outfile, though its key has
             // been shown.
             p.read_fails_after["in"] = dos("Apfel x\nBirne y\n").size();
           },
       .out = start_banner + first_key("Apfel") + progress("Birne"),
       .err = failure(texts::cant_read_infile, "in", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"in", dos("Apfel x\nBirne y\nCitrone z\n")}, {"out", dos("Apfel x\n")}, {"err", ""}}},
      {.name = "outfile write fails",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             p.files["in"] = dos(sample);
             // The output is short enough to be held until the close, so the loop runs to its end
             // before the failure shows. Errfile must still be written out after it.
             p.write_fails_after["out"] = 4;
           },
       .out = loop_out,
       .err = loop_err + failure(texts::cant_write_outfile, "out", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"in", dos(sample)}, {"out", "Apfe"}, {"err", dos("Apfel x\nApfel y\n")}}},
      {.name = "errfile write fails",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             p.files["in"] = dos(sample);
             p.write_fails_after["err"] = 0;
           },
       .out = loop_out,
       .err = loop_err + failure(texts::cant_write_errfile, "err", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"in", dos(sample)}, {"out", dos("Apfel x\nBirne z\n")}, {"err", ""}}},
  };
}

TEST(NodupRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) testkit::expect_run(nodup_main, c);
}

TEST(NodupRun, FullErrfileEndsTheRunAtOnce) {
  // Far more duplicates than one write-out block, so the failure comes
  // inside the loop rather than at the close.
  constexpr int duplicates = 100000;  // 1.2 MB of them
  constexpr std::size_t room_on_disk = 10;
  std::string input;
  for (int i = 0; i < duplicates; ++i) input += "Apfel\tapple\n";
  // Its key shows on standard output only if the loop reaches the last line, which the check for
  // "Birne" below relies on.
  input += "Birne\tpear\n";
  MemoryPlatform platform;
  platform.files["in"] = input;
  platform.write_fails_after["err"] = room_on_disk;
  EXPECT_EQ(exit_status::failure, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
  const std::string message = dos(failure(texts::cant_write_errfile, "err", texts::reasons::disk_full));
  // The subtraction below is unsigned and would wrap if the text were shorter than the message.
  ASSERT_GE(platform.err.size(), message.size());
  // Only the tail is compared, as the number of duplicates announced before the failure depends on
  // how much is buffered before a write.
  EXPECT_BYTES(message, platform.err.substr(platform.err.size() - message.size()));
  EXPECT_BYTES("Apfel\tappl", platform.files["err"]);
  EXPECT_EQ(std::string::npos, platform.out.find("Birne")) << "the loop went on after the failure";
  EXPECT_EQ(std::string::npos, platform.out.find("NODUP  end"));
}

}  // namespace
}  // namespace dictprep
