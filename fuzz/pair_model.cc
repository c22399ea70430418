/*
 * Runs UNPAIR and PAIRUP in memory and holds them against simple models that work on whole lines.
 * The programs get the raw bytes, while the models get the lines of the same bytes in text mode,
 * and their result goes through testing::dos before it is compared. What is returned is the
 * program's own output, already found equal to the model's.
 */
#include "pair_model.h"

#include "byte_text.h"
#include "invariant.h"
#include "pairup.h"
#include "text_model.h"
#include "unpair.h"

namespace dictprep::fuzzing {

// Lines count from 1 for the user but from 0 here, so index 0 goes to odd: a, b, c give "ac" and
// "b".
Split split_model(const std::vector<std::string>& lines) {
  Split split;
  for (std::size_t i = 0; i < lines.size(); ++i) (i % 2 == 0 ? split.odd : split.even) += lines[i];
  return split;
}

// The leading lines set the length: three of them and one following give l0 f0 l1 l2, and surplus
// following lines are dropped.
std::string interleave_model(const std::vector<std::string>& leading, const std::vector<std::string>& following) {
  std::string text;
  for (std::size_t i = 0; i < leading.size(); ++i) {
    text += leading[i];
    if (i < following.size()) text += following[i];
  }
  return text;
}

std::string console_model(const ProgramTexts& texts, const std::vector<std::string>& shown) {
  std::string console(texts.start_banner);
  for (const std::string& line : shown) console += with_value(texts.progress, line);
  console += texts.end_banner;
  return console;
}

Split checked_unpair(const std::string& file, std::size_t max_read) {
  testing::MemoryPlatform platform;
  platform.max_read = max_read;
  platform.files["in"] = file;
  int status = platform.run(unpair_main, {"unpair", "in", "odd", "even"});
  std::vector<std::string> lines = lines_of(memory_text(file));
  Split expected = split_model(lines);
  std::vector<std::string> shown;
  // The console shows only the lines bound for outfile1: of five lines, those at 0, 2 and 4.
  for (std::size_t i = 0; i < lines.size(); i += 2) shown.push_back(lines[i]);

  require_success("UNPAIR", status, platform, console_model(unpair_texts, shown));
  require_bytes(testing::dos(expected.odd), platform.files["odd"], "UNPAIR's outfile1 holds the odd lines");
  require_bytes(testing::dos(expected.even), platform.files["even"], "UNPAIR's outfile2 holds the even lines");
  return Split{platform.files["odd"], platform.files["even"]};
}

std::string checked_pairup(const std::string& leading, const std::string& following, std::size_t max_read) {
  testing::MemoryPlatform platform;
  platform.max_read = max_read;
  platform.files["one"] = leading;
  platform.files["two"] = following;
  int status = platform.run(pairup_main, {"pairup", "one", "two", "pairs"});
  std::vector<std::string> leading_lines = lines_of(memory_text(leading));
  std::vector<std::string> following_lines = lines_of(memory_text(following));

  // Progress is expected for the lines of infile1 alone, whether or not a partner follows them.
  require_success("PAIRUP", status, platform, console_model(pairup_texts, leading_lines));
  require_bytes(testing::dos(interleave_model(leading_lines, following_lines)), platform.files["pairs"],
                "PAIRUP takes the lines in turn while infile1 lasts");
  return platform.files["pairs"];
}

}  // namespace dictprep::fuzzing
