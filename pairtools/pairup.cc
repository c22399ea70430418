#include "pairup.h"

#include <string_view>

#include "frame.h"

namespace dictprep {

namespace {

constexpr int arg_count = 4;  // the program's own name included
constexpr std::string_view usage = " usage: PAIRUP infile1 infile2 outfile \n";

// The headword lines.
constexpr FileRole infile1{.open_failure = "Can't open infile1 '%s'.\n", .io_failure = "Can't read infile1 '%s'.\n"};
// The gloss lines.
constexpr FileRole infile2{.open_failure = "can't open infile2 '%s'.\n", .io_failure = "Can't read infile2 '%s'.\n"};
// The pair file.
constexpr FileRole outfile{.open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};

constexpr std::string_view start_banner = "PAIRUP  start\x1B[>5h\n\n";
constexpr std::string_view end_banner = "\x1BMPAIRUP  end                    \x1B[>5l\n";
// Each line of infile1, a headword line, over the one before.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                    \n", .shows_headword = true});

void interleave(Frame& frame, InputFile& leading, InputFile& following, OutputFile& pairs) {
  PaddedLine line;
  while (frame.read_line(leading, line)) {
    frame.print_progress(progress_line, line);
    frame.write_line(pairs, line);
    // Read in every turn: once ended, infile2 keeps answering with its end.
    if (frame.read_line(following, line)) frame.write_line(pairs, line);
  }
}

}  // namespace

int pairup_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.check_arg_count(arg_count, usage);
    InputFile& leading = frame.open_input(1, infile1);
    InputFile& following = frame.open_input(2, infile2);
    OutputFile& pairs = frame.open_output(3, outfile);
    frame.print_out(start_banner);
    interleave(frame, leading, following, pairs);
    frame.close_files();
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
