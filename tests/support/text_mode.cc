/*
 * Turns disk text into memory text and back, and cuts it into lines; file_lines converts first, so
 * nothing from byte 26 on becomes a line.
 */
#include "text_mode.h"

#include <algorithm>

namespace dictprep::testkit {

// A run of bytes at a time, not byte by byte: the fuzz targets call these on
// files of several of the reader's blocks.
std::string memory_text(std::string_view disk) {
  disk = disk.substr(0, disk.find('\x1A'));
  std::string text;
  text.reserve(disk.size());
  for (std::size_t from = 0, cr; from < disk.size(); from = cr + 1) {
    cr = std::min(disk.find('\r', from), disk.size());
    text.append(disk, from, cr - from);
    // Only a CR right before an LF is dropped, so "c\r\r\n" becomes "c\r\n".
    bool before_lf = cr + 1 < disk.size() && disk[cr + 1] == '\n';
    if (cr < disk.size() && !before_lf) text += '\r';
  }
  return text;
}

std::string dos(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t from = 0, lf; from < text.size(); from = lf + 1) {
    lf = std::min(text.find('\n', from), text.size());
    out.append(text, from, lf - from);
    // A CR already before the LF stays: "a\r\n" becomes "a\r\r\n".
    if (lf < text.size()) out += "\r\n";
  }
  return out;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, lf; from < text.size(); from = lf + 1) {
    // With no LF left, npos is clamped to the last index, so the tail stays whole: "a\nbc" gives
    // "a\n" and "bc".
    lf = std::min(text.find('\n', from), text.size() - 1);
    lines.emplace_back(text.substr(from, lf + 1 - from));
  }
  return lines;
}

std::vector<std::string> file_lines(std::string_view disk) { return lines_of(memory_text(disk)); }

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

}  // namespace dictprep::testkit
