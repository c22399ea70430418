#include "nodup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "memory_platform.h"
#include "run_cases.h"

namespace dictprep {
namespace {

using namespace std::string_literals;
using testing::dos;
using testing::MemoryPlatform;

const std::string blanks_30(30, ' ');
const std::string start_banner = "NODUP  start\x1B[>5h\n";
const std::string end_banner = "NODUP  end" + std::string(25, ' ') + "\x1B[>5l\n";
std::string first_key(std::string_view key) { return std::string(key) + "\n"; }
std::string progress(std::string_view key) { return "\x1BM" + std::string(key) + blanks_30 + "\n"; }
std::string duplicate(std::string_view line) { return "\x8F\x64\x95\xA1" "DATA=" + std::string(line); }

struct KeyCase {
  const char* name;
  std::string line;
  std::string key;
};

TEST(ExtractKey, EndsAtTheFirstTabOrBlank) {
  const std::vector<KeyCase> cases{
      {"tab", "Apfel\tapple\n", "Apfel"},
      {"blank", "Apfel apple\n", "Apfel"},
      {"blank before tab", "Apfel x\ty\n", "Apfel"},
      {"tab before blank", "Apfel\tx y\n", "Apfel"},
      {"neither keeps the line feed", "Apfel\n", "Apfel\n"},
      {"neither, last line without line feed", "Apfel", "Apfel"},
      {"leading blank", " Apfel\n", ""},
      {"leading tab", "\tApfel\n", ""},
      {"empty line", "\n", "\n"},
      {"nothing", "", ""},
      {"full-width blank does not end a key", "Apfel\x81\x40rot\tred\n", "Apfel\x81\x40rot"},
      {"NUL is an ordinary byte", "A\0b\tc\n"s, "A\0b"s},
      {"NUL in a key with line feed", "A\0b\n"s, "A\0b\n"s},
      {"lone CR is data", "Apfel\r\n", "Apfel\r\n"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_BYTES(c.key, extract_key(c.line)) << c.name;
  }
}

TEST(ExtractKey, LongLineIsOneKey) {
  std::string key(5000, 'k');
  EXPECT_BYTES(key, extract_key(key + " gloss\n"));
}

// One run over `input`; every expected text is in memory form (LF).
struct GroupCase {
  const char* name;
  std::string input;
  std::string outfile;
  std::string errfile;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::vector<GroupCase> group_cases() {
  const std::string long_gloss(1000, 'g');
  const std::string long_word(2000, 'w');
  return {
      {"three Apfel then Birne",
       "Apfel\tapple\nApfel\tpomme\nApfel\tmela\nBirne\tpear\n",
       "Apfel\tapple\nBirne\tpear\n",
       "Apfel\tapple\nApfel\tpomme\nApfel\tmela\n",
       start_banner + first_key("Apfel") + progress("Apfel") + progress("Apfel") + progress("Birne") +
           end_banner,
       duplicate("Apfel\tapple\n") + duplicate("Apfel\tpomme\n") + duplicate("Apfel\tmela\n")},
      {"two duplicate groups in a row",
       "a 1\na 2\nb 1\nb 2\n",
       "a 1\nb 1\n",
       "a 1\na 2\nb 1\nb 2\n",
       start_banner + first_key("a") + progress("a") + progress("b") + progress("b") + end_banner,
       duplicate("a 1\n") + duplicate("a 2\n") + duplicate("b 1\n") + duplicate("b 2\n")},
      {"unsorted keys lie apart",
       "b x\na x\nb y\n",
       "b x\na x\nb y\n",
       "",
       start_banner + first_key("b") + progress("a") + progress("b") + end_banner,
       ""},
      {"case counts",
       "Apfel x\napfel y\n",
       "Apfel x\napfel y\n",
       "",
       start_banner + first_key("Apfel") + progress("apfel") + end_banner,
       ""},
      {"tab and blank alike",
       "Apfel\tx\nApfel y\n",
       "Apfel\tx\n",
       "Apfel\tx\nApfel y\n",
       start_banner + first_key("Apfel") + progress("Apfel") + end_banner,
       duplicate("Apfel\tx\n") + duplicate("Apfel y\n")},
      {"keyless lines keep their line feed in the key",
       "Apfel\nApfel\n",
       "Apfel\n",
       "Apfel\nApfel\n",
       start_banner + first_key("Apfel\n") + progress("Apfel\n") + end_banner,
       duplicate("Apfel\n") + duplicate("Apfel\n")},
      {"Apfel with line feed then Apfel with a gloss",
       "Apfel\nApfel x\n",
       "Apfel\nApfel x\n",
       "",
       start_banner + first_key("Apfel\n") + progress("Apfel") + end_banner,
       ""},
      {"Apfel with line feed then Apfel without",
       "Apfel\nApfel",
       "Apfel\nApfel",
       "",
       start_banner + first_key("Apfel\n") + progress("Apfel") + end_banner,
       ""},
      {"consecutive empty lines",
       "\n\n\nx\n",
       "\nx\n",
       "\n\n\n",
       start_banner + first_key("\n") + progress("\n") + progress("\n") + progress("x\n") + end_banner,
       duplicate("\n") + duplicate("\n") + duplicate("\n")},
      {"leading blank and tab share the empty key",
       " a\n\tb\nc d\n",
       " a\nc d\n",
       " a\n\tb\n",
       start_banner + first_key("") + progress("") + progress("c") + end_banner,
       duplicate(" a\n") + duplicate("\tb\n")},
      {"one line",
       "Apfel\tapple\n",
       "Apfel\tapple\n",
       "",
       start_banner + first_key("Apfel") + end_banner,
       ""},
      {"duplicate group on a last line without line feed",
       "Apfel x\nApfel y",
       "Apfel x\n",
       "Apfel x\nApfel y",
       start_banner + first_key("Apfel") + progress("Apfel") + end_banner,
       duplicate("Apfel x\n") + duplicate("Apfel y")},
      {"full-width blank does not split",
       "Apfel\x81\x40x\tone\nApfel\x81\x40y\ttwo\n",
       "Apfel\x81\x40x\tone\nApfel\x81\x40y\ttwo\n",
       "",
       start_banner + first_key("Apfel\x81\x40x") + progress("Apfel\x81\x40y") + end_banner,
       ""},
      {"a long line is one line with one key",
       "Apfel\t" + long_gloss + "\nApfel\tshort\nBirne\n",
       "Apfel\t" + long_gloss + "\nBirne\n",
       "Apfel\t" + long_gloss + "\nApfel\tshort\n",
       start_banner + first_key("Apfel") + progress("Apfel") + progress("Birne\n") + end_banner,
       duplicate("Apfel\t" + long_gloss + "\n") + duplicate("Apfel\tshort\n")},
      {"a long key is shown and compared whole",
       long_word + "\n" + long_word + "\n" + long_word + "x\n",
       long_word + "\n" + long_word + "x\n",
       long_word + "\n" + long_word + "\n",
       start_banner + first_key(long_word + "\n") + progress(long_word + "\n") +
           progress(long_word + "x\n") + end_banner,
       duplicate(long_word + "\n") + duplicate(long_word + "\n")},
      {"NUL bytes are part of the key",
       "A\0x\tone\nA\0y\ttwo\nA\0y\tthree\n"s,
       "A\0x\tone\nA\0y\ttwo\n"s,
       "A\0y\ttwo\nA\0y\tthree\n"s,
       start_banner + first_key("A\0x"s) + progress("A\0y"s) + progress("A\0y"s) + end_banner,
       duplicate("A\0y\ttwo\n"s) + duplicate("A\0y\tthree\n"s)},
  };
}

TEST(NodupRun, GroupsNeighbouringLinesByKey) {
  // Reads of one byte move every unfinished line in the reader's block, so a
  // held line kept as a view instead of a copy would show.
  for (std::size_t max_read : {std::size_t{1} << 20, std::size_t{1}}) {
    for (const GroupCase& c : group_cases()) {
      SCOPED_TRACE(std::string(c.name) + ", reads of at most " + std::to_string(max_read));
      MemoryPlatform platform;
      platform.max_read = max_read;
      platform.files["in"] = dos(c.input);
      EXPECT_EQ(0, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
      EXPECT_BYTES(dos(c.outfile), platform.files["out"]);
      EXPECT_BYTES(dos(c.errfile), platform.files["err"]);
      EXPECT_BYTES(dos(c.out), platform.out);
      EXPECT_BYTES(dos(c.err), platform.err);
    }
  }
}

TEST(NodupRun, WritesTheFirstCaseByteForByte) {
  MemoryPlatform platform;
  platform.files["in"] = "Apfel\tapple\r\nApfel\tpomme\r\nBirne\tpear\r\n";
  EXPECT_EQ(0, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
  EXPECT_BYTES("Apfel\tapple\r\nBirne\tpear\r\n", platform.files["out"]);
  EXPECT_BYTES("Apfel\tapple\r\nApfel\tpomme\r\n", platform.files["err"]);
  EXPECT_BYTES(
      "NODUP  start\x1B[>5h\r\n"
      "Apfel\r\n"
      "\x1BMApfel                              \r\n"
      "\x1BMBirne                              \r\n"
      "NODUP  end                         \x1B[>5l\r\n",
      platform.out);
  EXPECT_BYTES(
      "\x8F\x64\x95\xA1" "DATA=Apfel\tapple\r\n"
      "\x8F\x64\x95\xA1" "DATA=Apfel\tpomme\r\n",
      platform.err);
}

TEST(NodupRun, AnnouncesEachDuplicateAfterItsProgressLine) {
  MemoryPlatform platform;
  platform.out_is_device = true;
  platform.err_is_device = true;
  platform.files["in"] = "Apfel\tapple\nApfel\tpomme\nApfel\tmela\nBirne\tpear\n";
  EXPECT_EQ(0, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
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
  ASSERT_EQ(expected.size(), platform.console_writes.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_BYTES(expected[i], platform.console_writes[i]) << "write " << i;
  }
}

const std::string sample = "Apfel x\nApfel y\nBirne z\n";
const std::string arg_count_3 =
    "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. 3\n";
const std::string usage = " usage: NODUP infile outfile errfile\n";

std::vector<testing::RunCase> failure_cases() {
  const std::vector<std::string> words{"nodup", "in", "out", "err"};
  const std::string loop_out = start_banner + first_key("Apfel") + progress("Apfel") + progress("Birne");
  const std::string loop_err = duplicate("Apfel x\n") + duplicate("Apfel y\n");
  auto with_sample = [](MemoryPlatform& p) { p.files["in"] = dos(sample); };
  return {
      {"too few arguments", {"nodup", "in", "out"}, with_sample,
       start_banner, arg_count_3 + usage, 2, {{"in", dos(sample)}}},
      {"too many arguments", {"nodup", "in", "out", "err", "more"}, with_sample,
       start_banner,
       "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. 5\n" + usage, 2,
       {{"in", dos(sample)}}},
      {"missing infile", words, [](MemoryPlatform&) {},
       start_banner, "Can't open infile 'in'.\n", 1, {}},
      {"infile is a directory", words,
       [](MemoryPlatform& p) {
         p.files["in"] = "";
         p.directories.insert("in");
       },
       start_banner, "Can't open infile 'in'.\n", 1, {{"in", ""}}},
      {"empty infile leaves the outputs as they were", words,
       [](MemoryPlatform& p) {
         p.files["in"] = "";
         p.files["out"] = "old out";
         p.files["err"] = "old err";
       },
       start_banner, "Can't read infile 'in'.\n", 1,
       {{"in", ""}, {"out", "old out"}, {"err", "old err"}}},
      {"infile starting with byte 26 creates no output", words,
       [](MemoryPlatform& p) { p.files["in"] = "\x1A" "Apfel x\r\n"; },
       start_banner, "Can't read infile 'in'.\n", 1, {{"in", "\x1A" "Apfel x\r\n"}}},
      {"first read fails", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.read_fails_after["in"] = 0;
       },
       start_banner, "Can't read infile 'in'.\n", 1, {{"in", dos(sample)}}},
      {"outfile does not open", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.unwritable.insert("out");
       },
       start_banner, "can't open outfile 'out'.\n", 1, {{"in", dos(sample)}}},
      {"outfile is the infile", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.same_file_as["out"] = "in";
       },
       start_banner, "can't open outfile 'out'.\n", 1, {{"in", dos(sample)}}},
      {"errfile does not open, outfile stays empty", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.files["out"] = "old out";
         p.unwritable.insert("err");
       },
       start_banner, "can't open errfile 'err'.\n", 1, {{"in", dos(sample)}, {"out", ""}}},
      {"errfile is the outfile", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.same_file_as["err"] = "out";
       },
       start_banner, "can't open errfile 'err'.\n", 1, {{"in", dos(sample)}, {"out", ""}}},
      {"errfile has the outfile's new name", {"nodup", "in", "out", "out"}, with_sample,
       start_banner, "can't open errfile 'out'.\n", 1, {{"in", dos(sample)}, {"out", ""}}},
      {"errfile is the infile", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.same_file_as["err"] = "in";
       },
       start_banner, "can't open errfile 'err'.\n", 1, {{"in", dos(sample)}, {"out", ""}}},
      {"read fails in the loop, what was written stays", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos("Apfel x\nBirne y\nCitrone z\n");
         p.read_fails_after["in"] = dos("Apfel x\nBirne y\n").size();
       },
       start_banner + first_key("Apfel") + progress("Birne"), "Can't read infile 'in'.\n", 1,
       {{"in", dos("Apfel x\nBirne y\nCitrone z\n")}, {"out", dos("Apfel x\n")}, {"err", ""}}},
      {"outfile write fails", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.write_fails_after["out"] = 4;
       },
       loop_out, loop_err + "can't write outfile 'out'.\n", 1,
       {{"in", dos(sample)}, {"out", "Apfe"}, {"err", dos("Apfel x\nApfel y\n")}}},
      {"errfile write fails", words,
       [](MemoryPlatform& p) {
         p.files["in"] = dos(sample);
         p.write_fails_after["err"] = 0;
       },
       loop_out, loop_err + "can't write errfile 'err'.\n", 1,
       {{"in", dos(sample)}, {"out", dos("Apfel x\nBirne z\n")}, {"err", ""}}},
  };
}

TEST(NodupRun, EveryFailureHasItsMessage) {
  for (const testing::RunCase& c : failure_cases()) testing::expect_run(nodup_main, c);
}

TEST(NodupRun, FullErrfileEndsTheRunAtOnce) {
  // Far more duplicates than one write-out block, so the failure comes
  // inside the loop rather than at the close.
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "Apfel\tapple\n";
  input += "Birne\tpear\n";
  MemoryPlatform platform;
  platform.files["in"] = input;
  platform.write_fails_after["err"] = 10;
  EXPECT_EQ(1, platform.run(nodup_main, {"nodup", "in", "out", "err"}));
  const std::string message = "can't write errfile 'err'.\r\n";
  ASSERT_GE(platform.err.size(), message.size());
  EXPECT_BYTES(message, platform.err.substr(platform.err.size() - message.size()));
  EXPECT_BYTES("Apfel\tappl", platform.files["err"]);
  EXPECT_EQ(std::string::npos, platform.out.find("Birne")) << "the loop went on after the failure";
  EXPECT_EQ(std::string::npos, platform.out.find("NODUP  end"));
}

}  // namespace
}  // namespace dictprep
