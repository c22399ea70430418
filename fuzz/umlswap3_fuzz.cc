// UMLSWAP3 with any keys at its question and any line file, against its
// model: it goes on at the first Enter and stops at the first Space (or when
// the keys end), asks again at every other byte, and its outfile is the file
// in text mode with each of the seven umlaut bytes spelled out and nothing
// else changed.
#include <string>

#include "checked_run.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "text_mode.h"
#include "umlswap3.h"

namespace dictprep::fuzzing {
namespace {

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

void check(FuzzInput& input) {
  std::size_t max_read = read_size(input.byte());
  std::string keys;
  for (int count = input.byte() % 8; count > 0; --count) keys += static_cast<char>(input.byte());
  std::string infile = line_file(input);
  testkit::Outcome run = checked_run(testkit::umlswap3_model, umlswap3_main, {infile}, keys, max_read);

  // Apart from the model: the key prompt, the one dialogue text with "=ret"
  // in it, once and once more for every key before the answer. The lines
  // shown after the start banner may hold "=ret" too.
  const char answers[] = {testkit::enter_key, testkit::space_key, '\0'};
  std::size_t answer = keys.find_first_of(answers);
  std::size_t prompts = 1 + (answer == std::string::npos ? keys.size() : answer);
  std::size_t start = run.out.find(testkit::dos(testkit::texts::umlswap3.start_banner));
  std::string_view dialogue = std::string_view(run.out).substr(0, start);
  require(occurrences(dialogue, "=ret") == prompts, "the key prompt again after every other byte");
}

}  // namespace dictprep::fuzzing
