#include "nodup.h"

#include <string>

#include "tool.h"

namespace dictprep {

namespace {

constexpr std::string_view first_key_line = "%s\n";
// "重複DATA=%s" in Shift-JIS; the line's own LF ends the message.
constexpr std::string_view duplicate_message = "\x8F\x64\x95\xA1" "DATA=%s";

}  // namespace

std::string_view extract_key(std::string_view line) {
  std::size_t length = 0;
  while (length < line.size() && line[length] != '\t' && line[length] != ' ') ++length;
  return line.substr(0, length);
}

int nodup_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, nodup_texts, argc, argv, [](Tool& tool) {
    InputFile& infile = tool.input(1);
    OutputFile& outfile = tool.output(2);
    OutputFile& errfile = tool.output(3);

    // The reader's view dies with the next read, so the group's first line
    // is copied, once per group; its key is a prefix of the copy.
    std::string held(tool.first_line());
    std::string_view held_key = extract_key(held);
    bool in_duplicate_group = false;
    tool.print_out(first_key_line, {held_key});

    std::string_view line;
    while (tool.read_line(infile, line)) {
      std::string_view key = extract_key(line);
      tool.print_progress(key);
      if (key == held_key) {
        if (!in_duplicate_group) {
          tool.print_err(duplicate_message, {held});
          tool.write_text(errfile, held);
          in_duplicate_group = true;
        }
        tool.print_err(duplicate_message, {line});
        tool.write_text(errfile, line);
        continue;
      }
      tool.write_text(outfile, held);
      held.assign(line);
      held_key = std::string_view(held).substr(0, key.size());
      in_duplicate_group = false;
    }
    tool.write_text(outfile, held);
  });
}

}  // namespace dictprep
