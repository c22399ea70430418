#pragma once

#include <string>
#include <string_view>

#include "tool.h"

namespace dictprep {

// The line loop both programs share: each line of the infile (argument 1)
// is converted by `convert(buffer, line)`, which appends the output line to
// the emptied buffer, then written to the outfile (argument 2) and shown through
// `shown_as`. The buffer is reused, so it grows only with the longest line.
template <typename Convert>
void convert_lines(Tool& tool, std::string_view shown_as, Convert&& convert) {
  InputFile& infile = tool.input(1);
  OutputFile& outfile = tool.output(2);
  std::string converted;
  std::string_view line;
  while (tool.read_line(infile, line)) {
    converted.clear();
    convert(converted, line);
    tool.write_text(outfile, converted);
    tool.print_out(shown_as, {converted});
  }
}

}  // namespace dictprep
