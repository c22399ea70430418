// UMLSWAP2 with any keys and any line file: every umlaut byte asks one
// question and takes the next key, Enter spells it out, any other key (and
// the end of the keys) keeps it; every other byte passes unchanged. The
// console is checked question by question.
#include <deque>
#include <string>

#include "byte_text.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "memory_platform.h"
#include "text_model.h"
#include "program_texts.h"
#include "umlswap2.h"

namespace dictprep::fuzzing {
namespace {

constexpr int enter = 13;

// "RET=変換  SPC=無変換" in Shift-JIS, two ASCII blanks between.
const std::string choices = "RET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7";

}  // namespace

void check(FuzzInput& input) {
  testing::MemoryPlatform platform;
  platform.max_read = read_size(input.byte());
  for (int count = input.byte(); count > 0; --count) platform.keys.push_back(input.byte());
  // Not behind the long lines of line_file: every question shows the whole
  // line, so the console grows with the square of a line's length. The loop
  // across block edges is UMLSWAP3's, fuzzed there.
  std::string infile(input.rest());
  platform.files["in"] = infile;
  std::deque<int> keys = platform.keys;
  int status = platform.run(umlswap2_main, {"umlswap2", "in", "out"});

  std::string converted;
  std::string console(umlswap2_texts.start_banner);
  for (const std::string& line : lines_of(memory_text(infile))) {
    std::string output;
    for (char byte : line) {
      std::string_view spelling = umlaut_spelling(byte);
      if (spelling.empty()) {
        output += byte;
        continue;
      }
      console += "+" + line + "\n'" + output + "'\n" + choices + "\n";
      bool spell_out = !keys.empty() && keys.front() == enter;
      if (!keys.empty()) keys.pop_front();
      if (spell_out) {
        output += spelling;
      } else {
        output += byte;
      }
      console += "/" + output + "/\n";
    }
    converted += output;
    console += "=" + output + "\n";
  }
  console += umlswap2_texts.end_banner;

  require_success("UMLSWAP2", status, platform, console);
  require_bytes(testing::dos(converted), platform.files["out"], "each umlaut byte spelled out or kept as answered");
}

}  // namespace dictprep::fuzzing
