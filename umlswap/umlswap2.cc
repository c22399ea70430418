#include "umlswap2.h"

#include <string>
#include <string_view>

#include "convert_lines.h"
#include "tool.h"
#include "umlaut.h"

namespace dictprep {

namespace {

// The piece, the output so far, then "RET=変換  SPC=無変換\n" (two ASCII blanks).
constexpr std::string_view question =
    "+%s\n'%s'\nRET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\n";
constexpr std::string_view answer_line = "/%s/\n";
constexpr std::string_view result_line = "=%s\n";

constexpr int enter_key = 13;

// Every byte read answers one question, also across lines. Once the keyboard
// has ended, each remaining question is answered as with Space: kept.
void transliterate_lines(Tool& tool) {
  auto ask_at_each_umlaut = [&](std::string& converted, std::string_view line) -> std::string_view {
    // A line without umlaut bytes asks nothing and is written as read, without a copy.
    std::size_t at = find_umlaut(line);
    if (at == std::string_view::npos) return line;
    std::string_view rest = line;
    do {
      converted.append(rest.substr(0, at));
      tool.print_out(question, {Headword{line}, Headword{converted}});
      if (tool.read_key() == enter_key) {
        converted.append(umlaut_replacement(rest[at]));
      } else {
        converted.push_back(rest[at]);
      }
      tool.print_out(answer_line, {Headword{converted}});
      rest.remove_prefix(at + 1);
    } while ((at = find_umlaut(rest)) != std::string_view::npos);
    converted.append(rest);
    return converted;
  };
  convert_lines(tool, ask_at_each_umlaut, [](Tool& shown_on, std::string_view converted) {
    shown_on.print_out(result_line, {Headword{converted}});
  });
}

}  // namespace

int umlswap2_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, umlswap2_texts, argc, argv, transliterate_lines);
}

}  // namespace dictprep
