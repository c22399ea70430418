#include "text_model.h"

namespace dictprep::fuzzing {

std::string memory_text(std::string_view disk) {
  disk = disk.substr(0, disk.find('\x1A'));
  std::string text;
  for (std::size_t i = 0; i < disk.size(); ++i) {
    bool cr_before_lf = disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n';
    if (!cr_before_lf) text += disk[i];
  }
  return text;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char byte : text) {
    line += byte;
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

std::string_view umlaut_spelling(char byte) {
  static constexpr std::string_view umlauts = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
  static constexpr std::string_view spellings[] = {"A^", "O^", "U^", "a^", "o^", "u^", "s|s"};
  std::size_t at = umlauts.find(byte);
  return at == std::string_view::npos ? std::string_view() : spellings[at];
}

std::string spelled_out(std::string_view text) {
  std::string spelled;
  for (char byte : text) {
    std::string_view spelling = umlaut_spelling(byte);
    if (spelling.empty()) {
      spelled += byte;
    } else {
      spelled += spelling;
    }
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
