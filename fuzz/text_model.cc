/*
 * Gives the fuzz targets an independent answer for text mode, line splitting and umlaut spelling.
 * memory_text and spelled_out share one loop: find the next special byte, or the end of the text,
 * copy the run before it and go on one past it. No state is kept between calls.
 */
#include "text_model.h"

#include <algorithm>

namespace dictprep::fuzzing {

// Whole runs at a time: the fuzz targets call these on files of a block or more.
std::string memory_text(std::string_view disk) {
  disk = disk.substr(0, disk.find('\x1A'));
  std::string text;
  text.reserve(disk.size());
  for (std::size_t from = 0, cr; from < disk.size(); from = cr + 1) {
    cr = std::min(disk.find('\r', from), disk.size());
    text.append(disk, from, cr - from);
    // Looks one byte ahead: of "a\r\r\nb" the first CR stays and the second goes, which leaves
    // "a\r\nb".
    bool before_lf = cr + 1 < disk.size() && disk[cr + 1] == '\n';
    if (cr < disk.size() && !before_lf) text += '\r';
  }
  return text;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, lf; from < text.size(); from = lf + 1) {
    // Without an LF the last byte ends the line. An empty text does not enter the loop, so size()
    // - 1 cannot wrap.
    lf = std::min(text.find('\n', from), text.size() - 1);
    lines.emplace_back(text.substr(from, lf + 1 - from));
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

namespace {
constexpr std::string_view umlauts = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
}

std::string_view umlaut_spelling(char byte) {
  // In the order of `umlauts`, since the place found there is the index here.
  static constexpr std::string_view spellings[] = {"A^", "O^", "U^", "a^", "o^", "u^", "s|s"};
  std::size_t at = umlauts.find(byte);
  return at == std::string_view::npos ? std::string_view() : spellings[at];
}

std::string spelled_out(std::string_view text) {
  std::string spelled;
  for (std::size_t from = 0, at; from < text.size(); from = at + 1) {
    at = std::min(text.find_first_of(umlauts, from), text.size());
    spelled.append(text, from, at - from);
    if (at < text.size()) spelled += umlaut_spelling(text[at]);
  }
  return spelled;
}

std::string with_value(std::string_view format, std::string_view value) {
  std::size_t at = format.find("%s");
  std::string text(format.substr(0, at));
  text += value;
  text += format.substr(at + 2);
  return text;
}

}  // namespace dictprep::fuzzing
