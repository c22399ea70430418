#include "fuzz_input.h"

#include "line_reader.h"
#include "text_writer.h"

namespace dictprep::fuzzing {

std::string line_file(FuzzInput& input) {
  std::uint8_t stretch = input.byte();
  if (stretch < 240) return std::string(input.rest());
  char filler = static_cast<char>(input.byte());
  if (filler == '\n' || filler == '\x1A') filler = 'x';
  // The bytes before `bytes` end up to 16 bytes either side of a block's
  // edge; the writer's, four times the reader's, only now and then, as it
  // costs the more time.
  std::size_t edge = stretch >= 254 ? TextWriter::block_size : LineReader::block_size;
  std::size_t before = edge - 16 + input.byte() % 32;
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
