// GLOSTAB over any pair file against a model of its records: one record per
// headword line and the gloss line after it, each record line ended by its
// gloss's LF, the headword spelled out and lowered, the marker's code.
#include <algorithm>
#include <string>
#include <vector>

#include "byte_text.h"
#include "fuzz_input.h"
#include "glostab.h"
#include "invariant.h"
#include "memory_platform.h"
#include "text_model.h"
#include "program_texts.h"

namespace dictprep::fuzzing {
namespace {

bool small_or_after(unsigned char byte) { return byte >= 0x61 && byte <= 0x7F; }

std::string model_headword(std::string_view line) {
  std::string headword = spelled_out(line);
  if (!headword.empty() && headword.back() == '\n') headword.pop_back();
  auto at = [&](std::size_t i) -> unsigned char {
    return i < headword.size() ? static_cast<unsigned char>(headword[i]) : 0;
  };
  if (at(0) >= 'A' && at(0) <= 'Z' && (small_or_after(at(1)) || (at(1) == '^' && small_or_after(at(2))))) {
    headword[0] = static_cast<char>(at(0) + 0x20);
  }
  return headword;
}

// Only "(m/f." is the start of another marker, "(m/f.)": the longest
// marker that begins the gloss is the one that counts.
std::string model_gloss_fields(std::string_view gloss) {
  struct Marker {
    std::string_view text, code;
  };
  static const Marker markers[] = {{"(f.pl.)", "fS"}, {"(m/f.)", "mf"}, {"(pl.)", "S"}, {"(m/f)", "mf"},
                                   {"(m/f.", "mf"},   {"(m.)", "m"},    {"(f.)", "f"},  {"(n.)", "n"}};
  for (const Marker& marker : markers) {
    if (gloss.substr(0, marker.text.size()) == marker.text) {
      return std::string(marker.code) + "\t" + std::string(gloss.substr(marker.text.size()));
    }
  }
  return "\t" + std::string(gloss);
}

}  // namespace

void check(FuzzInput& input) {
  testing::MemoryPlatform platform;
  platform.max_read = read_size(input.byte());
  std::string pairs = line_file(input);
  platform.files["pairs"] = pairs;
  int status = platform.run(glostab_main, {"glostab", "pairs", "records"});

  std::vector<std::string> lines = lines_of(memory_text(pairs));
  std::string records;
  std::string console(glostab_texts.start_banner);
  std::size_t glosses_with_lf = 0;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    std::string headword = model_headword(lines[i]);
    console += with_value(glostab_texts.progress, headword);
    records += headword + "\t\t";
    if (i + 1 == lines.size()) break;
    records += model_gloss_fields(lines[i + 1]);
    if (lines[i + 1].back() == '\n') ++glosses_with_lf;
  }
  console += glostab_texts.end_banner;

  require_success("GLOSTAB", status, platform, console);
  const std::string& written = platform.files["records"];
  require(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')) == glosses_with_lf,
          "one record line per headword line and gloss line ended by LF");
  require_bytes(testing::dos(records), written, "the records are the model's");
}

}  // namespace dictprep::fuzzing
