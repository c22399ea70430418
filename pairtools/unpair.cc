/*
 * Deals the lines of one input file in turn to two output files, the first line going to outfile1,
 * and shows the odd lines on the console as it goes. The whole run happens inside the function
 * handed to Frame::run, which opens the files, prints the start banner, lets split loop over the
 * lines, closes the files and prints the end banner. An input with an odd number of lines leaves
 * outfile2 one line short of outfile1.
 */
#include "unpair.h"

#include <string_view>

#include "frame.h"

namespace dictprep {

namespace {

constexpr int arg_count = 4;  // the program's own name included
constexpr std::string_view usage = " usage: UNPAIR infile outfile1 outfile2 \n";

constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
// Both outputs speak of "outfile" in their messages: the odd lines, then
// the even lines.
constexpr FileRole outfile1{.argument = "outfile1",
                            .open_failure = "can't open outfile '%s'.\n",
                            .io_failure = "can't write outfile '%s'.\n"};
// The messages are the same as those of outfile1, so only the name put in for %s tells which
// output failed.
constexpr FileRole outfile2{.argument = "outfile2",
                            .open_failure = "can't open outfile '%s'.\n",
                            .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "unpair",
    .help = "Usage: unpair infile outfile1 outfile2\n"
            "\n"
            "Splits a line file into its odd lines and its even lines: a pair file\n"
            "into its headword lines and its gloss lines.\n"
            "\n"
            "Files:\n"
            "  infile    a pair file, or any DOS line file\n"
            "  outfile1  lines 1, 3, 5 ..., created or cut to length zero\n"
            "  outfile2  lines 2, 4, 6 ..., created or cut to length zero\n",
};

// The h sequence sets a console mode that the l sequence in end_banner resets, so a finished run
// has to print both banners.
constexpr std::string_view start_banner = "UNPAIR  start\x1B[>5h\n\n";
// ESC M first moves the cursor up a row, so the banner starts on the row above instead of below
// it.
constexpr std::string_view end_banner = "\x1BMUNPAIR  end                    \x1B[>5l\n";
// Each odd line, a headword line of a pair file, over the one before.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                    \n", .shows_headword = true});

// These index the outputs array in split and must keep its order; changing one without the other
// would swap the two files.
constexpr std::size_t odd_file = 0, even_file = 1;

void split(Frame& frame, InputFile& lines, OutputFile& odd_lines, OutputFile& even_lines) {
  InputFile* const inputs[] = {&lines};
  OutputFile* const outputs[] = {&odd_lines, &even_lines};
  frame.each(inputs, outputs, [](auto& io) {
    // One variable serves both kinds of line, so each line is written before the next read
    // replaces it.
    PaddedLine line;
    // Odd and even lines in two places, not behind a flag.
    while (io.next(0, line)) {
      io.print(progress_line, line);
      io.write(odd_file, line);
      // The infile may end after an odd line: with a, b, c the third line goes to outfile1 and
      // nothing more to outfile2. An empty line does not end the loop.
      if (!io.next(0, line)) return;
      io.write(even_file, line);
    }
  });
}

}  // namespace

int unpair_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    // This precedes the openings because they use arguments 1 to 3, which are all there only when
    // argc is 4.
    frame.check_arg_count(arg_count, usage);
    InputFile& lines = frame.open_input(1, infile);
    OutputFile& odd_lines = frame.open_output(2, outfile1);
    OutputFile& even_lines = frame.open_output(3, outfile2);
    frame.print_out(start_banner);
    split(frame, lines, odd_lines, even_lines);
    // Closing comes before the end banner, so that a failure in closing is met before the console
    // announces the end.
    frame.close_files();
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
