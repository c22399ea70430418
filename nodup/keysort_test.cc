/*
 * Runs keysort_main on an in-memory platform and compares its outfile, its console streams and its
 * exit status with expected bytes. Most expected texts are written with LF and go through dos
 * first, since files and console hold CR LF. A table of inputs and a table of failures each feed
 * one test. The last test sorts a large generated input, checks it against a stable sort by key,
 * then gives the sorted file to nodup_main and counts the keys in both of its outputs.
 */
#include "keysort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bytes.h"
#include "console_texts.h"
#include "memory_platform.h"
#include "nodup.h"
#include "program_model.h"
#include "read_sizes.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using testkit::dos;
using testkit::MemoryPlatform;
using testkit::RunCase;
using testkit::texts::failure;
namespace exit_status = testkit::exit_status;
namespace texts = testkit::texts;

// KEYSORT's own console texts, written out apart from its source.
const std::string start_banner = "KEYSORT  start\n";
const std::string end_banner = "KEYSORT  end\n";
const std::string usage = " usage: KEYSORT infile outfile\n";
// `words` counts the program's own name too, so a run without arguments expects 1 and one with
// three arguments expects 4.
std::string wrong_count(int words) {
  return texts::filled(texts::wrong_argument_count, {std::to_string(words)}) + usage;
}

// One run over `input`; both in memory form (LF).
struct SortCase {
  const char* name;
  std::string input;
  std::string sorted;
};

// The orders follow from one rule: keys compare byte by byte, and a key that begins another comes
// first. "Apfel x" (key "Apfel") therefore stands before a bare "Apfel", whose key goes on with
// the LF. With empty lines, " b" has the empty key and comes first, then the two lines whose key
// is a lone LF, then "x".
std::vector<SortCase> sort_cases() {
  // Two keys that share these 5000 bytes differ only in the byte after them, so the comparison
  // must reach the end of both.
  const std::string long_key(5000, 'k');
  return {
      {.name = "sorted input stays", .input = "a 1\nb 2\nc 3\n", .sorted = "a 1\nb 2\nc 3\n"},
      {.name = "keys apart come together, in input order",
       .input = "b x\na x\nb y\n",
       .sorted = "a x\nb x\nb y\n"},
      {.name = "equal keys keep their order", .input = "k 3\nk 1\nk 2\n", .sorted = "k 3\nk 1\nk 2\n"},
      {.name = "case counts: capitals before small letters, never between them",
       .input = "eu 1\nEU x\neu 2\n",
       .sorted = "EU x\neu 1\neu 2\n"},
      {.name = "only the key is compared, not the rest of the line",
       .input = "a b\na\tz\n",
       .sorted = "a b\na\tz\n"},
      {.name = "a shorter key before a longer one it begins",
       .input = "ab x\na y\n",
       .sorted = "a y\nab x\n"},
      {.name = "bytes above 127 after ASCII",
       .input = "\xE4pfel x\nzoo y\n\x88\xA2 z\napfel w\n",
       .sorted = "apfel w\nzoo y\n\x88\xA2 z\n\xE4pfel x\n"},
      {.name = "a line without tab or blank has its line feed in its key",
       .input = "Apfel x\nApfel\nApfel y\n",
       .sorted = "Apfel x\nApfel y\nApfel\n"},
      {.name = "the empty key and empty lines first",
       .input = "x\n\n b\n\n",
       .sorted = " b\n\n\nx\n"},
      {.name = "a last line without line feed gets one where it lands",
       .input = "b x\na y",
       .sorted = "a y\nb x\n"},
      {.name = "a keyless last line without line feed sorts as the line it becomes",
       .input = "Apfel\nApfel x\nApfel",
       .sorted = "Apfel x\nApfel\nApfel\n"},
      {.name = "NUL bytes are part of the key",
       .input = "a\0b x\na\0a y\n"s,
       .sorted = "a\0a y\na\0b x\n"s},
      {.name = "a lone CR is part of the key", .input = "b\r x\nb x\n", .sorted = "b x\nb\r x\n"},
      // As text mode reads it the whole line "ab" ends its key with LF (0A),
      // which comes before 0C and 0D, though its CR LF on disk would not.
      {.name = "a key that is its whole line ends with the line feed, not the CR before it",
       .input = "ab\x0D x\nab\x0C x\nab\n",
       .sorted = "ab\nab\x0C x\nab\x0D x\n"},
      {.name = "long lines",
       .input = long_key + "b\tgloss\n" + long_key + "a " + std::string(3000, 'g') + "\n",
       .sorted = long_key + "a " + std::string(3000, 'g') + "\n" + long_key + "b\tgloss\n"},
      {.name = "one line", .input = "Apfel\tapple\n", .sorted = "Apfel\tapple\n"},
      {.name = "no line", .input = "", .sorted = ""},
  };
}

TEST(KeysortRun, SortsLinesByTheBytesOfTheirKeys) {
  testkit::for_each_case_at_each_read_size(sort_cases(), [](MemoryPlatform& platform, const SortCase& c) {
    platform.files["in"] = dos(c.input);
    EXPECT_EQ(exit_status::success, platform.run(keysort_main, {"keysort", "in", "out"}));
    EXPECT_BYTES(dos(c.sorted), platform.files["out"]);
    EXPECT_BYTES(dos(start_banner + end_banner), platform.out);
    EXPECT_BYTES("", platform.err);
  });
}

TEST(KeysortRun, ReadsAndWritesDosText) {
  // CR LF is one line end, a lone CR is data, byte 26 ends the input.
  MemoryPlatform platform;
  // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
  // here the 0. The text behind byte 26 has the key "0", which sorts before "a", so reading too
  // far would change the first line of the outfile.
  platform.files["in"] = "c\rd 1\r\nb 2\na 3\r\n\x1A" "0 after the end\r\n";
  EXPECT_EQ(exit_status::success, platform.run(keysort_main, {"keysort", "in", "out"}));
  EXPECT_BYTES("a 3\r\nb 2\r\nc\rd 1\r\n", platform.files["out"]);
}

// The expected `out` shows how far each run gets. It is empty when the argument count is wrong or
// a file does not open, so the start banner may come only after both opens. No case here has the
// end banner.
std::vector<RunCase> failure_cases() {
  const std::string sample = dos("b x\na y\n");
  // Captures the text by value: the lambda goes into cases that are returned and run after the
  // local `sample` is gone, so a reference would dangle.
  auto with_sample = [sample](MemoryPlatform& p) { p.files["in"] = sample; };
  const std::vector<std::string> words{"keysort", "in", "out"};
  return {
      {.name = "no arguments",
       .words = {"keysort"},
       .setup = with_sample,
       .out = "",
       .err = wrong_count(1),
       .status = exit_status::wrong_argument_count,
       .files = {{"in", sample}}},
      {.name = "too many arguments",
       .words = {"keysort", "in", "out", "more"},
       .setup = with_sample,
       .out = "",
       .err = wrong_count(4),
       .status = exit_status::wrong_argument_count,
       .files = {{"in", sample}}},
      {.name = "missing infile",
       .words = words,
       .setup = [](MemoryPlatform&) {},
       .out = "",
       .err = failure(texts::cant_open_infile, "in", texts::reasons::no_such_file),
       .status = exit_status::failure,
       .files = {}},
      {.name = "infile is a directory",
       .words = words,
       .setup =
           [](MemoryPlatform& p) {
             p.files["in"] = "";
             p.directories.insert("in");
           },
       .out = "",
       .err = failure(texts::cant_open_infile, "in", texts::reasons::is_a_folder),
       .status = exit_status::failure,
       .files = {{"in", ""}}},
      {.name = "outfile does not open",
       .words = words,
       .setup =
           [sample](MemoryPlatform& p) {
             p.files["in"] = sample;
             p.unwritable.insert("out");
           },
       .out = "",
       .err = failure(texts::cant_open_outfile, "out", texts::reasons::permission_denied),
       .status = exit_status::failure,
       .files = {{"in", sample}}},
      {.name = "outfile has the infile's name",
       .words = {"keysort", "in", "in"},
       .setup = with_sample,
       .out = "",
       .err = failure(texts::cant_open_outfile, "in", texts::reasons::file_of_the_run("infile", "in")),
       .status = exit_status::failure,
       .files = {{"in", sample}}},
      {.name = "outfile is the infile by a link",
       .words = words,
       .setup =
           [sample](MemoryPlatform& p) {
             p.files["in"] = sample;
             // The two words differ, so comparing names would not tell that both lead to one file.
             // The sample must survive, and cutting the output to length zero would destroy it.
             p.same_file_as["out"] = "in";
           },
       .out = "",
       .err = failure(texts::cant_open_outfile, "out", texts::reasons::file_of_the_run("infile", "in")),
       .status = exit_status::failure,
       .files = {{"in", sample}}},
      {.name = "read fails: nothing is written",
       .words = words,
       .setup =
           [sample](MemoryPlatform& p) {
             p.files["in"] = sample;
             // On disk the sample starts with "b x\r\n", so 4 bytes end between the CR and the LF
             // of the first line. The outfile is already open and stays empty, because a sort
             // can't place its first line before it has read the last.
             p.read_fails_after["in"] = 4;
           },
       .out = start_banner,
       .err = failure(texts::cant_read_infile, "in", texts::reasons::device_error),
       .status = exit_status::failure,
       .files = {{"in", sample}, {"out", ""}}},
      {.name = "full disk",
       .words = words,
       .setup =
           [sample](MemoryPlatform& p) {
             p.files["in"] = sample;
             // The sorted output begins with "a y\r\n"; its first 3 bytes fit and stay in the
             // file.
             p.write_fails_after["out"] = 3;
           },
       .out = start_banner,
       .err = failure(texts::cant_write_outfile, "out", texts::reasons::disk_full),
       .status = exit_status::failure,
       .files = {{"in", sample}, {"out", "a y"}}},
  };
}

TEST(KeysortRun, EveryFailureHasItsMessage) {
  for (const RunCase& c : failure_cases()) testkit::expect_run(keysort_main, c);
}

// Many lines in no order: repeated keys far apart, keys that differ in
// case only, ended by a tab, a blank or the line's end, a last line without
// line feed.
std::string scattered_lines(int count) {
  const char* const keys[] = {"eu", "EU", "Eu", "bank", "Bank", "a", "ab", "\xE4rger", "\x88\xA2", ""};
  const char* const ends[] = {"\t", " ", "", "\t\t"};
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Unsigned overflow wraps and is well defined, so each run gets the same lines. The remainder
    // by 97 picks the key and the quotient picks the end. For i = 1 the step is 2654435761: the
    // remainder 12 gives keys[2] and the quotient 27365317 gives ends[1], so the line is "Eu gloss
    // 1" with CR LF.
    unsigned step = static_cast<unsigned>(i) * 2654435761u;
    text += keys[step % 97 % std::size(keys)];
    const char* end = ends[step / 97 % std::size(ends)];
    text += end;
    // Without a separator the gloss would run into the key. The number tells lines with equal keys
    // apart, so a swap of two of them shows.
    if (*end != '\0') text += "gloss " + std::to_string(i);
    text += i % 5 == 0 ? "\n" : "\r\n";
  }
  return text + "eu";
}

// KEYSORT gives the lines in a stable order of their keys, and NODUP after
// it finds every repeated key: every line whose key stands on more than one
// line goes to the error file, and the kept file holds each key once.
TEST(KeysortRun, StableOrderLetsNodupFindEveryRepeatedKey) {
  const std::string input = scattered_lines(20000);
  std::map<std::string, int> lines_of_key;
  std::vector<std::string> lines = testkit::file_lines(input);
  // Left as it is, this line would count under the key "eu", while KEYSORT writes it with a line
  // feed and so under "eu\n".
  lines.back() += '\n';  // the last line, which has none, gets one
  for (const std::string& line : lines) ++lines_of_key[std::string(testkit::nodup_key(line))];

  MemoryPlatform platform;
  platform.max_read = 1000;
  platform.files["in"] = input;
  ASSERT_EQ(exit_status::success, platform.run(keysort_main, {"keysort", "in", "sorted"}));
  // Worked out the plain way: the lines by their keys, equal keys in input order.
  std::vector<std::string> expected_lines = lines;
  // The projection gives the comparison the key alone, so glosses can't decide between equal keys.
  std::ranges::stable_sort(expected_lines, {}, [](const std::string& line) { return testkit::nodup_key(line); });
  EXPECT_BYTES(testkit::dos(testkit::joined(expected_lines)), platform.files["sorted"]);

  ASSERT_EQ(exit_status::success, platform.run(nodup_main, {"nodup", "sorted", "kept", "repeated"}));
  std::map<std::string, int> kept, repeated;
  for (const std::string& line : testkit::file_lines(platform.files["kept"])) {
    ++kept[std::string(testkit::nodup_key(line))];
  }
  for (const std::string& line : testkit::file_lines(platform.files["repeated"])) {
    ++repeated[std::string(testkit::nodup_key(line))];
  }
  for (const auto& [key, count] : lines_of_key) {
    SCOPED_TRACE(testkit::hexdump(key));
    EXPECT_EQ(1, kept[key]);
    // A missing key reads as 0, since operator[] adds it. A key on one line must not be in the
    // error file at all; one on three lines must be there three times.
    EXPECT_EQ(count > 1 ? count : 0, repeated[key]);
  }
  // The lookups above have added every expected key to `kept`, so the sizes differ only if the
  // kept file holds a key that the input does not have.
  EXPECT_EQ(lines_of_key.size(), kept.size());
}

}  // namespace
}  // namespace dictprep
