#pragma once

#include <string>
#include <string_view>

#include "tool.h"

namespace dictprep {

// The line loop both programs share: each line of the infile (argument 1)
// is converted by `convert(buffer, line)`, which returns the output line:
// `line` itself when nothing changes, or else built in the emptied buffer.
// It is written to the outfile (argument 2) and shown by `show(tool,
// output_line)`. The buffer is reused, so it grows only with the longest line.
template <typename Convert, typename Show>
void convert_lines(Tool& tool, Convert&& convert, Show&& show) {
  InputFile& infile = tool.input(1);
  OutputFile& outfile = tool.output(2);
  std::string converted;
  std::string_view line;
  while (tool.read_line(infile, line)) {
    converted.clear();
    std::string_view output = convert(converted, line);
    // Built in the buffer: made ready to be copied as a line read is.
    if (output.data() == converted.data()) output = padded(converted);
    // Replacements hold no LF: the line's own stays its last byte.
    tool.write_line(outfile, output);
    show(tool, output);
  }
}

}  // namespace dictprep
