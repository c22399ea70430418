// NODUP over any line file: no two neighbouring lines of outfile share a
// key, and each line of the input is in outfile when it begins its group of
// equal keys, in errfile when its group has two lines or more, in both when
// both hold, and nowhere else. The console is checked too.
#include <string>
#include <vector>

#include "byte_text.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "memory_platform.h"
#include "nodup.h"
#include "text_model.h"
#include "program_texts.h"

namespace dictprep::fuzzing {
namespace {

// "重複DATA=" in Shift-JIS; the line follows.
const std::string duplicate_message = "\x8F\x64\x95\xA1" "DATA=";

// The bytes before the first tab or blank; the whole line, LF and all, when it holds neither.
std::string_view key_of(std::string_view line) { return line.substr(0, line.find_first_of("\t ")); }

}  // namespace

void check(FuzzInput& input) {
  testing::MemoryPlatform platform;
  platform.max_read = read_size(input.byte());
  std::string infile = line_file(input);
  platform.files["in"] = infile;
  int status = platform.run(nodup_main, {"nodup", "in", "out", "err"});

  std::vector<std::string> lines = lines_of(memory_text(infile));
  if (lines.empty()) {
    require(status == 1, "an input without a first line fails");
    require_bytes(testing::dos("Can't read infile 'in'.\n"), platform.err, "the read message for a file without lines");
    require_bytes(testing::dos(nodup_texts.start_banner), platform.out, "only the start banner before the failure");
    require(platform.files.count("out") == 0 && platform.files.count("err") == 0, "no output made before the failure");
    return;
  }

  std::string outfile, errfile, messages;
  std::string console(nodup_texts.start_banner);
  console += std::string(key_of(lines[0])) + "\n";
  for (std::size_t first = 0, next; first < lines.size(); first = next) {
    std::string_view key = key_of(lines[first]);
    for (next = first + 1; next < lines.size() && key_of(lines[next]) == key; ++next) {
      console += with_value(nodup_texts.progress, key);
    }
    outfile += lines[first];
    if (next - first >= 2) {
      for (std::size_t i = first; i < next; ++i) {
        errfile += lines[i];
        messages += duplicate_message + lines[i];
      }
    }
    if (next < lines.size()) console += with_value(nodup_texts.progress, key_of(lines[next]));
  }
  console += nodup_texts.end_banner;

  require_success("NODUP", status, platform, console, messages);
  std::vector<std::string> kept = lines_of(memory_text(platform.files["out"]));
  for (std::size_t i = 1; i < kept.size(); ++i) {
    require(key_of(kept[i - 1]) != key_of(kept[i]), "no two neighbouring lines of outfile share a key");
  }
  require_bytes(testing::dos(outfile), platform.files["out"], "outfile holds the first line of every group");
  require_bytes(testing::dos(errfile), platform.files["err"], "errfile holds every line of every duplicate group");
}

}  // namespace dictprep::fuzzing
