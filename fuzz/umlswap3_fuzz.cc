// UMLSWAP3 with any keys at its question and any line file: it goes on at
// the first Enter and stops at the first Space (or when the keys end), asks
// again at every other byte, and its outfile is the file in text mode with
// each of the seven umlaut bytes spelled out and nothing else changed.
#include <string>
#include <vector>

#include "byte_text.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "memory_platform.h"
#include "text_model.h"
#include "program_texts.h"
#include "umlswap3.h"

namespace dictprep::fuzzing {
namespace {

constexpr int enter = 13;
constexpr int space = 32;

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

void check(FuzzInput& input) {
  testing::MemoryPlatform platform;
  platform.max_read = read_size(input.byte());
  for (int count = input.byte() % 8; count > 0; --count) platform.keys.push_back(input.byte());
  std::string infile = line_file(input);
  platform.files["in"] = infile;

  std::size_t prompts = 1;
  bool goes_on = false;
  for (int key : platform.keys) {
    if (key == enter || key == space) {
      goes_on = key == enter;
      break;
    }
    ++prompts;
  }
  int status = platform.run(umlswap3_main, {"umlswap3", "in", "out"});

  std::string converted;
  std::string shown(umlswap3_texts.start_banner);
  for (const std::string& line : lines_of(memory_text(infile))) {
    std::string output = spelled_out(line);
    converted += output;
    shown += with_value(umlswap3_texts.progress, output);
  }
  shown += umlswap3_texts.end_banner;

  // The key prompt is the one dialogue text with "=ret" in it.
  std::string_view dialogue = platform.out;
  if (goes_on) {
    require(status == 0, "Enter goes on and the run succeeds");
    require_bytes(testing::dos(converted), platform.files["out"], "every umlaut byte spelled out, nothing else");
    std::string rest = testing::dos(shown);
    require(dialogue.ends_with(rest), "the start banner, a progress line per line and the end banner follow");
    dialogue.remove_suffix(rest.size());
  } else {
    require(status == 1, "Space or the end of the keys stops the run as a failure");
    require_bytes("", platform.files["out"], "a stopped run leaves its outfile empty");
    require(dialogue.find("UMLSWAP3  start") == std::string_view::npos, "a stopped run never starts");
  }
  require(occurrences(dialogue, "=ret") == prompts, "the key prompt again after every other byte");
  require_bytes("", platform.err, "nothing on standard error");
}

}  // namespace dictprep::fuzzing
