#include "umlswap2.h"

#include <string_view>

#include "byte_copy.h"
#include "byte_scan.h"
#include "frame.h"
#include "transliteration.h"

namespace dictprep {

namespace {

constexpr int arg_count = 3;  // the program's own name included
constexpr std::string_view usage = " usage: UMLSWAP2 infile-name outfile-name \n";

constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
constexpr FileRole outfile{.argument = "outfile", .open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "umlswap2",
    .help = "Usage: umlswap2 infile outfile\n"
            "\n"
            "Spells out the umlaut bytes of code page 1252 in ASCII (A^ O^ U^ a^ o^ u^\n"
            "s|s), asking at each one with the line and the output so far: Enter\n"
            "spells it out, any other key keeps it.\n"
            "\n"
            "Files:\n"
            "  infile   a DOS line file\n"
            "  outfile  the converted lines, created or cut to length zero\n",
};

// No escapes: everything UMLSWAP2 prints scrolls up the screen.
constexpr std::string_view start_banner = "UMLSWAP2  start\n";
constexpr std::string_view end_banner = "UMLSWAP2  end\n";

// At each umlaut byte: the line as read, its LF too, the output so far, then
// "RET=変換  SPC=無変換\n" (two ASCII blanks). Both `%s` are headwords.
constexpr std::string_view question = "+%s\n'%s'\nRET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\n";
// After each answer, the output so far.
constexpr std::string_view answer_line = "/%s/\n";
// After a line is written, the whole output line, its LF too.
constexpr std::string_view result_line = "=%s\n";

constexpr int enter_key = 13;


// Every byte read answers one question, also across lines. Once the keyboard
// has ended, each remaining question is answered as with Space: kept.
PaddedLine ask_at_each_umlaut(Frame& frame, PaddedLineBuffer& converted, PaddedLine line) {
  // A line without umlaut bytes asks nothing and is written as read, without a copy.
  std::size_t at = find_umlaut(line);
  if (at == std::string_view::npos) return line;
  char* const start = converted.room(at + 3 * (line.size() - at));
  char* out = start;
  auto so_far = [&] { return Headword{std::string_view(start, static_cast<std::size_t>(out - start))}; };
  PaddedLine rest = line;
  do {
    out = copy_bytes(out, rest.data(), at);
    frame.print_out(question, {HeadwordLine{line.text()}, so_far()});
    if (frame.read_key() == enter_key) {
      std::string_view replacement = umlaut_replacement(rest[at]);
      out = copy_bytes(out, replacement.data(), replacement.size());
    } else {
      *out++ = rest[at];
    }
    frame.print_out(answer_line, {so_far()});
    rest = rest.from(at + 1);
  } while ((at = find_umlaut(rest)) != std::string_view::npos);
  return converted.line_up_to(copy_bytes(out, rest.data(), rest.size()));
}

void ask_through_lines(Frame& frame, InputFile& lines, OutputFile& converted_lines) {
  PaddedLineBuffer converted;
  PaddedLine line;
  while (frame.read_line(lines, line)) {
    PaddedLine output = ask_at_each_umlaut(frame, converted, line);
    frame.write(converted_lines, output);
    frame.print_out(result_line, {HeadwordLine{output.text()}});
  }
}

}  // namespace

int umlswap2_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    frame.check_arg_count(arg_count, usage);
    InputFile& lines = frame.open_input(1, infile);
    OutputFile& converted_lines = frame.open_output(2, outfile);
    frame.print_out(start_banner);
    ask_through_lines(frame, lines, converted_lines);
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
