#include "glostab.h"

#include <array>
#include <cstring>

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
// Two bytes can be read at every code, this one too, so a code is copied
// without a jump on its length.
constexpr std::string_view no_code("\0", 0);

// Small letters a..z and the five bytes { | } ~ DEL after them; bytes from
// 80 hex on do not count.
bool lowers_capital(unsigned char byte) { return byte >= 0x61 && byte <= 0x7F; }

unsigned char byte_at(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

}  // namespace

std::size_t convert_headword(std::string_view line, char* out) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // Most headwords hold no umlaut byte: one vector step and one copy.
  std::size_t first = find_umlaut_in_line(line);
  char* end = first == std::string_view::npos
                  ? copy_spilling(out, line.data(), line.size())
                  : transliterate(copy_spilling(out, line.data(), first), line.substr(first));
  std::string_view converted(out, static_cast<std::size_t>(end - out));
  unsigned char initial = byte_at(converted, 0);
  if (initial >= 'A' && initial <= 'Z') {
    unsigned char second = byte_at(converted, 1);
    if (lowers_capital(second) || (second == '^' && lowers_capital(byte_at(converted, 2)))) {
      out[0] = static_cast<char>(initial + 0x20);
    }
  }
  return converted.size();
}

std::string_view split_gender_marker(std::string_view& gloss) {
  if (!gloss.starts_with('(')) return no_code;  // most glosses: no marker to try
  for (const GenderMarker& row : gender_markers) {
    if (gloss.starts_with(row.marker)) {
      gloss.remove_prefix(row.marker.size());
      return row.code;
    }
  }
  return no_code;
}

int glostab_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, glostab_texts, argc, argv, [](Tool& tool) {
    InputFile& pairs = tool.input(1);
    OutputFile& records = tool.output(2);
    std::string_view line;
    // Each half of a record is built whole in the writer's buffer.
    while (tool.read_line(pairs, line)) {
      char* out = tool.reserve(records, 3 * line.size() + 2);
      std::size_t size = convert_headword(line, out);
      tool.print_progress(std::string_view(out, size));
      out[size] = '\t';
      out[size + 1] = '\t';
      tool.commit(records, out + size + 2);
      if (!tool.read_line(pairs, line)) break;

      std::string_view gloss = line;
      std::string_view code = split_gender_marker(gloss);
      out = tool.reserve(records, code.size() + gloss.size() + 2);
      std::memcpy(out, code.data(), 2);
      out += code.size();
      *out++ = '\t';
      tool.commit(records, copy_line_crlf(out, gloss));
    }
  });
}

}  // namespace dictprep
