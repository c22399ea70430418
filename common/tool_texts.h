#pragma once

#include <array>
#include <string_view>

namespace dictprep {

struct FileRole {
  enum class Kind { input, output };
  Kind kind;
  std::string_view open_failure;  // "%s" is the name as given
  std::string_view io_failure;    // a read failure of an input, a write or close failure of an output
};

// The fixed texts and the shape of one program's run.
struct ToolTexts {
  std::string_view name;
  int arg_count;  // the program's own name included
  std::string_view usage;
  std::array<FileRole, 3> files;  // arguments 1 .. arg_count - 1
  std::string_view start_banner;
  std::string_view end_banner;
  std::string_view progress;        // empty where the program has none
  bool progress_shows_headword = false;  // its `%s` is a headword
  bool start_banner_first = false;  // before the argument check
  bool reads_first_line = false;    // right after opening the input, before the outputs
  bool closes_files = false;        // closes its files before the end banner
};

// "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. %d\n" in half-width katakana.
inline constexpr std::string_view arg_count_message =
    "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. %d\n";

extern const ToolTexts glostab_texts;
extern const ToolTexts nodup_texts;
extern const ToolTexts umlswap3_texts;
extern const ToolTexts umlswap2_texts;
extern const ToolTexts pairup_texts;
extern const ToolTexts unpair_texts;

}  // namespace dictprep
