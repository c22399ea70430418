#include "unpair.h"

#include "tool.h"

namespace dictprep {

int unpair_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, unpair_texts, argc, argv, [](Tool& tool) {
    InputFile& lines = tool.input(1);
    OutputFile& odd_lines = tool.output(2);
    OutputFile& even_lines = tool.output(3);
    bool odd = true;
    std::string_view line;
    while (tool.read_line(lines, line)) {
      if (odd) {
        tool.print_progress(line);
        tool.write_line(odd_lines, line);
      } else {
        tool.write_line(even_lines, line);
      }
      odd = !odd;
    }
  });
}

}  // namespace dictprep
