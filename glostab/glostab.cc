#include "glostab.h"

#include <array>

#include "tool.h"
#include "umlaut.h"

namespace dictprep {

namespace {

struct GenderMarker {
  std::string_view marker;
  std::string_view code;
};

// Tried in this order; "(m/f.)" must come before its own first five bytes.
constexpr std::array<GenderMarker, 8> gender_markers{{
    {"(m.)", "m"},
    {"(f.)", "f"},
    {"(n.)", "n"},
    {"(pl.)", "S"},
    {"(f.pl.)", "fS"},
    {"(m/f)", "mf"},
    {"(m/f.)", "mf"},
    {"(m/f.", "mf"},
}};

// Small letters a..z and the five bytes { | } ~ DEL after them; bytes from
// 80 hex on do not count.
bool lowers_capital(unsigned char byte) { return byte >= 0x61 && byte <= 0x7F; }

unsigned char byte_at(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

}  // namespace

std::string_view convert_headword(std::span<char> line, std::string& work) {
  std::string_view read(line.data(), line.size());
  std::span<char> text = line;
  // Most headwords hold no umlaut byte: those are converted where they are.
  if (std::size_t first = find_umlaut(read); first != std::string_view::npos) {
    work.assign(read.substr(0, first));
    append_transliterated(work, read.substr(first));
    text = work;
  }
  if (!text.empty() && text.back() == '\n') text = text.first(text.size() - 1);

  std::string_view converted(text.data(), text.size());
  unsigned char first = byte_at(converted, 0);
  if (first >= 'A' && first <= 'Z') {
    unsigned char second = byte_at(converted, 1);
    if (lowers_capital(second) || (second == '^' && lowers_capital(byte_at(converted, 2)))) {
      text[0] = static_cast<char>(first + 0x20);
    }
  }
  return converted;
}

std::string_view split_gender_marker(std::string_view& gloss) {
  if (!gloss.starts_with('(')) return {};  // most glosses: no marker to try
  for (const GenderMarker& row : gender_markers) {
    if (gloss.starts_with(row.marker)) {
      gloss.remove_prefix(row.marker.size());
      return row.code;
    }
  }
  return {};
}

int glostab_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, glostab_texts, argc, argv, [](Tool& tool) {
    InputFile& pairs = tool.input(1);
    OutputFile& records = tool.output(2);
    std::string headword;
    bool headword_expected = true;
    std::span<char> line;
    while (tool.read_line(pairs, line)) {
      if (headword_expected) {
        std::string_view converted = convert_headword(line, headword);
        tool.print_progress(converted);
        tool.write_line(records, converted);
        tool.write_line(records, "\t\t");
      } else {
        std::string_view gloss(line.data(), line.size());
        tool.write_line(records, split_gender_marker(gloss));
        tool.write_byte(records, '\t');
        tool.write_line(records, gloss);
      }
      headword_expected = !headword_expected;
    }
  });
}

}  // namespace dictprep
