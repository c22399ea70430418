#include "glostab.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "frame.h"
#include "transliteration.h"

namespace dictprep {

namespace {

constexpr int arg_count = 3;  // the program's own name included
constexpr std::string_view usage = " usage: GLOSTAB infile-name outfile-name \n";

// The pair file: headword lines, each followed by its gloss line.
constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
// The entry records: headword, an empty field, gender code, gloss.
constexpr FileRole outfile{.argument = "outfile", .open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "glostab",
    .help = "Usage: glostab infile outfile\n"
            "\n"
            "Turns a pair file into entry records, one a pair: the headword's umlauts\n"
            "spelled out (A^, s|s ...), its initial capital lowered before a small\n"
            "letter, and a leading gender marker of the gloss, such as (m.), made a\n"
            "code. A record is headword, tab, tab, gender code, tab, gloss.\n"
            "\n"
            "Files:\n"
            "  infile   the pair file: each headword line (code page 1252) followed by\n"
            "           its gloss line (Shift-JIS); DOS text, CR LF\n"
            "  outfile  the entry records, created or cut to length zero\n",
};

constexpr std::string_view start_banner = "GLOSTAB  start\x1B[>5h\n\n";
// Over the last progress line; 20 blanks cover the rest of a longer one.
constexpr std::string_view end_banner = "\x1BMGLOSTAB  end                    \x1B[>5l\n";
// The converted headword, over the one before.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                    \n", .shows_headword = true});

struct GenderMarker {
  std::string_view marker;
  std::string_view code;
};

// Tried in this order; "(m/f.)" must come before its own first five bytes.
constexpr std::array<GenderMarker, 8> gender_markers{{
    {.marker = "(m.)", .code = "m"},
    {.marker = "(f.)", .code = "f"},
    {.marker = "(n.)", .code = "n"},
    {.marker = "(pl.)", .code = "S"},
    {.marker = "(f.pl.)", .code = "fS"},
    {.marker = "(m/f)", .code = "mf"},
    {.marker = "(m/f.)", .code = "mf"},
    {.marker = "(m/f.", .code = "mf"},
}};
// So a gloss line's half of a record is never longer than the line and a tab.
static_assert(std::ranges::all_of(gender_markers,
                                  [](const GenderMarker& m) { return m.code.size() <= m.marker.size(); }));

// The first bytes of a gloss as one number, in memory order, so that a
// marker is matched with one masked comparison. A marker has at most eight.
using EightBytes = std::uint64_t;

constexpr EightBytes eight_bytes(std::string_view text) {
  std::array<char, 8> bytes{};
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
  return std::bit_cast<EightBytes>(bytes);
}

constexpr EightBytes first_places(std::size_t count) {
  std::array<unsigned char, 8> bytes{};
  for (std::size_t i = 0; i < count; ++i) bytes[i] = 0xFF;
  return std::bit_cast<EightBytes>(bytes);
}

struct MarkerBytes {
  EightBytes bytes;
  EightBytes mask;
};

constexpr std::array<MarkerBytes, gender_markers.size()> marker_bytes = [] {
  std::array<MarkerBytes, gender_markers.size()> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = {.bytes = eight_bytes(gender_markers[i].marker), .mask = first_places(gender_markers[i].marker.size())};
  }
  return table;
}();

// Two bytes can be read at every code, this one too, so a code is copied
// without a jump on its length.
constexpr std::string_view no_code("\0", 0);

// Small letters a..z and the five bytes { | } ~ DEL after them; bytes from
// 80 hex on do not count.
bool lowers_capital(unsigned char byte) { return byte >= 0x61 && byte <= 0x7F; }

}  // namespace

std::size_t convert_headword(PaddedLine line, char* out) {
  // A line that ends with its line feed ends with CR LF.
  if (!line.empty() && line.back() == '\n') line = line.first(line.size() - 2);
  char* end = transliterate(out, line);
  // Two NUL bytes behind the headword, in the spill bytes of `out`: the
  // capital rule reads its three bytes without a check of the length, and a
  // NUL counts as no small letter.
  end[0] = end[1] = '\0';
  auto initial = static_cast<unsigned char>(out[0]);
  if (initial >= 'A' && initial <= 'Z') {
    auto second = static_cast<unsigned char>(out[1]);
    if (lowers_capital(second) || (second == '^' && lowers_capital(static_cast<unsigned char>(out[2])))) {
      out[0] = static_cast<char>(initial + 0x20);
    }
  }
  return static_cast<std::size_t>(end - out);
}

std::string_view split_gender_marker(PaddedLine& gloss) {
  // A padded line has readable bytes behind it, also an empty one.
  if (gloss[0] != '(') return no_code;  // most glosses: no marker to try
  EightBytes head;
  std::memcpy(&head, gloss.data(), sizeof head);
  for (std::size_t i = 0; i < gender_markers.size(); ++i) {
    std::size_t size = gender_markers[i].marker.size();
    // Beyond its end a gloss's bytes are not its own: a marker must fit.
    if ((head & marker_bytes[i].mask) == marker_bytes[i].bytes && gloss.size() >= size) {
      gloss = gloss.from(size);
      return gender_markers[i].code;
    }
  }
  return no_code;
}

namespace {

constexpr std::size_t records_file = 0;

// Room for a headword line's half of a record: three bytes a byte, as if
// every one were an umlaut byte, and the two tabs.
std::size_t headword_half_room(PaddedLine headword) { return 3 * headword.size() + 2; }

// Each half of a record is built whole in the writer's buffer; the headword
// is shown from there. Its half is written before the gloss line is read.
void convert_pairs(Frame& frame, InputFile& pairs, OutputFile& records) {
  InputFile* const inputs[] = {&pairs};
  OutputFile* const outputs[] = {&records};
  frame.each(inputs, outputs, [](auto& io) {
    PaddedLine headword, gloss;
    while (io.next(0, headword)) {
      WriterRoom room = io.reserve(records_file, headword_half_room(headword));
      char* at = room.data();
      std::size_t size = convert_headword(headword, at);
      io.print(progress_line, room.line(size));
      std::memcpy(at + size, "\t\t", 2);
      io.commit(records_file, at + size + 2);
      if (!io.next(0, gloss)) return;
      std::string_view code = split_gender_marker(gloss);
      // A gender code is never longer than its marker: the line's size and a tab.
      at = io.reserve(records_file, gloss.size() + code.size() + 1).data();
      std::memcpy(at, code.data(), 2);
      at[code.size()] = '\t';
      io.commit(records_file, copy_padded(at + code.size() + 1, gloss.data(), gloss.size()));
    }
  });
}

}  // namespace

int glostab_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    frame.check_arg_count(arg_count, usage);
    InputFile& pairs = frame.open_input(1, infile);
    OutputFile& records = frame.open_output(2, outfile);
    frame.print_out(start_banner);
    convert_pairs(frame, pairs, records);
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
