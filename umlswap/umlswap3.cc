#include "umlswap3.h"

#include <string_view>

#include "convert_lines.h"
#include "tool.h"
#include "umlaut.h"

namespace dictprep {

namespace {

// "UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\n"
constexpr std::string_view purpose_line =
    "UMLSWAP3\x82\xCD\x8E\xA9\x93\xAE\x82\xC5" "Windows" "\xBA\xB0\xC4\xDE\x82\xF0" "Japan-DOS"
    "\xBA\xB0\xC4\xDE\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB7\n";
// "処理を続けていいですか？\n"
constexpr std::string_view question_line =
    "\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x82\xAF\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48\n";
// "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\n", full-width blanks
constexpr std::string_view key_prompt =
    "\x81\x40\x82\x78\x82\x85\x82\x93" "=ret" "\x81\x40\x82\x6D\x82\x8F" "=spc"
    "\x81\x40\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\n";
// "UMLSWAP3　を停止します\n"
constexpr std::string_view stop_message =
    "UMLSWAP3" "\x81\x40\x82\xF0\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\n";

constexpr int enter_key = 13;
constexpr int space_key = 32;

// Only Enter goes on and only Space stops; every other byte, each byte of a
// key that sends several, asks again. A keyboard that has ended can never
// say Enter, so it stops as Space does.
void confirm(Tool& tool) {
  tool.print_out(purpose_line);
  tool.print_out(question_line);
  tool.print_out(key_prompt);
  for (;;) {
    int key = tool.read_key();
    if (key == enter_key) return;
    if (key == space_key || key < 0) {
      tool.print_out(stop_message);
      tool.end_run(Status::failure);
    }
    tool.print_out(key_prompt);
  }
}

// Most lines hold no umlaut byte: those are written as read, without a copy.
std::string_view transliterate(std::string& converted, std::string_view line) {
  std::size_t first = find_umlaut_in_line(line);
  if (first == std::string_view::npos) return line;
  converted.append(line.substr(0, first));
  append_transliterated(converted, line.substr(first));
  return converted;
}

void transliterate_lines(Tool& tool) {
  convert_lines(tool, transliterate, [](Tool& shown_on, std::string_view converted) {
    shown_on.print_progress(converted);
  });
}

}  // namespace

int umlswap3_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, umlswap3_texts, argc, argv, transliterate_lines, confirm);
}

}  // namespace dictprep
