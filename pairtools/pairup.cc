/*
 * Merges two line files by taking their lines in turn, and shows each line of the leading file on
 * the console as it goes. pairup_main gives its whole run as a lambda to Frame::run: the arguments
 * are checked before any file is opened, and the files are open before the start banner appears.
 * The loop in interleave runs inside Frame::each and reaches the files by their index in the
 * arrays passed along.
 */
#include "pairup.h"

#include <cstddef>
#include <string_view>

#include "frame.h"

namespace dictprep {

namespace {

constexpr int arg_count = 4;  // the program's own name included
constexpr std::string_view usage = " usage: PAIRUP infile1 infile2 outfile \n";

// The headword lines.
constexpr FileRole infile1{.argument = "infile1", .open_failure = "Can't open infile1 '%s'.\n", .io_failure = "Can't read infile1 '%s'.\n"};
// The gloss lines.
constexpr FileRole infile2{.argument = "infile2", .open_failure = "can't open infile2 '%s'.\n", .io_failure = "Can't read infile2 '%s'.\n"};
// The pair file.
constexpr FileRole outfile{.argument = "outfile", .open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "pairup",
    .help = "Usage: pairup infile1 infile2 outfile\n"
            "\n"
            "Interleaves two line files into a pair file: a line of infile1, then one\n"
            "of infile2 while it lasts, until infile1 ends.\n"
            "\n"
            "Files:\n"
            "  infile1  the headword lines (code page 1252), DOS text\n"
            "  infile2  the gloss lines (Shift-JIS), DOS text; may be infile1 itself\n"
            "  outfile  the pair file, created or cut to length zero\n",
};

constexpr std::string_view start_banner = "PAIRUP  start\x1B[>5h\n\n";
constexpr std::string_view end_banner = "\x1BMPAIRUP  end                    \x1B[>5l\n";
// Each line of infile1, a headword line, over the one before.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                    \n", .shows_headword = true});

// Positions in the inputs and outputs arrays of interleave; the order there must match.
constexpr std::size_t headwords = 0, glosses = 1;
constexpr std::size_t pair_file = 0;

void interleave(Frame& frame, InputFile& leading, InputFile& following, OutputFile& pairs) {
  InputFile* const inputs[] = {&leading, &following};
  OutputFile* const outputs[] = {&pairs};
  frame.each(inputs, outputs, [](auto& io) {
    PaddedLine headword, gloss;
    // Once ended, infile2 is asked no more: headword lines alone.
    bool glosses_left = true;
    while (io.next(headwords, headword)) {
      io.print(progress_line, headword);
      io.write(pair_file, headword);
      // The assignment inside the condition records the end of infile2. With a1, a2, a3 against
      // b1, the second turn clears the flag and the output is a1, b1, a2, a3.
      if (glosses_left && (glosses_left = io.next(glosses, gloss))) io.write(pair_file, gloss);
    }
  });
}

}  // namespace

int pairup_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    frame.check_arg_count(arg_count, usage);
    InputFile& leading = frame.open_input(1, infile1);
    InputFile& following = frame.open_input(2, infile2);
    // Opened last, so that an input that can't be opened ends the run before an old outfile is
    // cut.
    OutputFile& pairs = frame.open_output(3, outfile);
    frame.print_out(start_banner);
    interleave(frame, leading, following, pairs);
    // Lines still buffered are written here and may fail, so closing has to come before the banner
    // that reports the end.
    frame.close_files();
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
