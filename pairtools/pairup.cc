#include "pairup.h"

#include "tool.h"

namespace dictprep {

int pairup_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, pairup_texts, argc, argv, [](Tool& tool) {
    InputFile& leading = tool.input(1);
    InputFile& following = tool.input(2);
    OutputFile& pairs = tool.output(3);
    std::string_view line;
    while (tool.read_line(leading, line)) {
      tool.print_progress(line);
      tool.write_line(pairs, line);
      // Read in every turn: once ended, infile2 keeps answering with its end.
      if (tool.read_line(following, line)) tool.write_line(pairs, line);
    }
  });
}

}  // namespace dictprep
