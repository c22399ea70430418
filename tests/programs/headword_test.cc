// Which texts of a console print are headwords: a terminal shows those in
// code page 1252 and everything else as Shift-JIS, so each program must mark
// exactly the `%s` values that hold a headword line or a converted headword.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "glostab.h"
#include "memory_platform.h"
#include "nodup.h"
#include "pairup.h"
#include "umlswap2.h"
#include "umlswap3.h"
#include "unpair.h"

namespace dictprep {
namespace {

using testkit::MemoryPlatform;
using Marks = std::vector<std::vector<std::string>>;  // per console write, its headwords

constexpr int enter = 13;

// One run of a program and the marks it has to leave. An inner list stands for one console write,
// so {} inside out asserts a write that marks nothing, while an out or err left at its default
// asserts that the stream gets no write at all.
struct HeadwordCase {
  const char* name;
  int (*entry)(Platform&, int, char* const*);
  // Word 0 is the program's own name, as in argv.
  std::vector<std::string> words;
  std::map<std::string, std::string> files = {};
  // The answers of read_key in order; after the last one it gives -1.
  std::vector<int> keys = {};
  Marks out = {};  // standard output's writes
  Marks err = {};  // standard error's writes
};

// Banners and prompts count as writes too. In the UMLSWAP3 case 'x' is neither Enter nor Space, so
// the key prompt comes twice: purpose, question, two prompts and the start banner make five empty
// lists before Mu^ller. In the UMLSWAP2 case Enter converts the first umlaut and Space keeps the
// second, and each line gives three writes: question, answer, result. Literals such as "\xDF" "e"
// are split because a hex escape takes in every hex digit after it, so "\xDFe" would be a single
// escape.
const std::vector<HeadwordCase> cases{
    {.name = "GLOSTAB: each converted headword, not the glosses",
     .entry = glostab_main,
     .words = {"glostab", "pairs", "records"},
     .files = {{"pairs", "K\xE4se\r\n(m.)\x83\x60\x81\x5B\x83\x59\r\nCaf\xE9\r\n(n.)\xE4\r\n"}},
     .out = {{}, {"ka^se"}, {"caf\xE9"}, {}}},
    {.name = "GLOSTAB: an empty headword marks nothing",
     .entry = glostab_main,
     .words = {"glostab", "pairs", "records"},
     .files = {{"pairs", "\r\ngloss\r\n"}},
     .out = {{}, {}, {}}},
    {.name = "UMLSWAP3: each converted line, not the dialogue",
     .entry = umlswap3_main,
     .words = {"umlswap3", "in", "out"},
     .files = {{"in", "M\xFCller\r\nTag"}},
     .keys = {'x', enter},
     .out = {{}, {}, {}, {}, {}, {"Mu^ller\r\n"}, {"Tag"}, {}}},
    {.name = "UMLSWAP2: the line and the output so far, the answer and the result",
     .entry = umlswap2_main,
     .words = {"umlswap2", "in", "out"},
     .files = {{"in", "K\xE4se\r\n\xC4\r\n"}},
     .keys = {enter, ' '},
     .out = {{},
             {"K\xE4se\r\n", "K"},
             {"Ka^"},
             {"Ka^se\r\n"},
             {"\xC4\r\n"},  // nothing converted yet: the output so far is empty
             {"\xC4"},
             {"\xC4\r\n"},
             {}}},
    {.name = "NODUP: its lines are records with Shift-JIS glosses",
     .entry = nodup_main,
     .words = {"nodup", "in", "out", "err"},
     .files = {{"in", "K\xE4se\t\x83\x60\r\nK\xE4se\t\x83\x61\r\nM\xFCller\r\n"}},
     .out = {{}, {}, {}, {}, {}},
     .err = {{}, {}}},
    {.name = "PAIRUP: each line of infile1",
     .entry = pairup_main,
     .words = {"pairup", "heads", "glosses", "pairs"},
     .files = {{"heads", "Gr\xF6\xDF" "e\r\nx"}, {"glosses", "\x83\x54\r\n"}},
     .out = {{}, {"Gr\xF6\xDF" "e\r\n"}, {"x"}, {}}},
    {.name = "UNPAIR: each odd line",
     .entry = unpair_main,
     .words = {"unpair", "pairs", "heads", "glosses"},
     .files = {{"pairs", "Gr\xF6\xDF" "e\r\n\x83\x54\r\nM\xFC"}},
     .out = {{}, {"Gr\xF6\xDF" "e\r\n"}, {"M\xFC"}, {}}},
    {.name = "failure messages and their reasons name files, not headwords",
     .entry = glostab_main,
     .words = {"glostab", "K\xE4se", "out"},
     .err = {{}, {}}},
    {.name = "a reason that names another file of the run",
     .entry = glostab_main,
     .words = {"glostab", "K\xE4se", "K\xE4se"},
     .files = {{"K\xE4se", "x\r\n"}},
     .err = {{}, {}}},
};

TEST(Headwords, EveryProgramMarksExactlyItsHeadwordsOnADevice) {
  for (const HeadwordCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    // Has to precede run: without a device the programs mark nothing, and the lists below would
    // not match.
    platform.out_is_device = platform.err_is_device = true;
    platform.files = c.files;
    platform.keys.assign(c.keys.begin(), c.keys.end());
    platform.run(c.entry, c.words);
    // Whole lists are compared, so a missing, extra or misplaced mark fails, and so does a change
    // in the number of writes.
    EXPECT_EQ(c.out, platform.out_headwords);
    EXPECT_EQ(c.err, platform.err_headwords);
  }
}

// Redirected, a console stream is written like a file: whole blocks, nothing marked.
TEST(Headwords, ARedirectedConsoleMarksNothing) {
  for (const HeadwordCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    platform.files = c.files;
    platform.keys.assign(c.keys.begin(), c.keys.end());
    platform.run(c.entry, c.words);
    for (const auto& marks : platform.out_headwords) EXPECT_TRUE(marks.empty());
    for (const auto& marks : platform.err_headwords) EXPECT_TRUE(marks.empty());
    // The output of each case fits in one block; a case that ends in a failure message writes
    // nothing here.
    EXPECT_LE(platform.out_writes.size(), 1u);
  }
}

}  // namespace
}  // namespace dictprep
