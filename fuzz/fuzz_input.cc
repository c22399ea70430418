#include "fuzz_input.h"

#include "line_reader.h"
#include "text_writer.h"

namespace dictprep::fuzzing {

std::string line_file(FuzzInput& input) {
  static_assert(LineReader::block_size == TextWriter::block_size, "one edge serves both");
  std::uint8_t stretch = input.byte();
  if (stretch < 240) return std::string(input.rest());
  char filler = static_cast<char>(input.byte());
  if (filler == '\n' || filler == '\x1A') filler = 'x';
  // The bytes before `bytes` end up to 16 bytes either side of the block's edge.
  std::size_t before = LineReader::block_size - 16 + input.byte() % 32;
  std::string_view bytes = input.rest();
  std::string file;
  file.reserve(before + bytes.size());
  if (stretch % 2 == 0) {
    file.assign(before - 2, filler);
    file += "\r\n";
  } else {
    while (file.size() < before) {
      file.append(std::min<std::size_t>(61, before - file.size()), filler);
      if (file.size() < before) file += '\n';
    }
  }
  file += bytes;
  return file;
}

}  // namespace dictprep::fuzzing
