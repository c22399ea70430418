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

constexpr std::size_t pair_file = 0;

// A headword line, shown and written. False, with nothing done, where the
// writers have no room for it.
template <typename Writers>
bool put_headword(Writers& out, PaddedLine headword) {
  if (!out.fits_progress(progress_line, headword) || !out.fits_line(pair_file, headword)) return false;
  out.print_progress_of_line(progress_line, headword);
  out.write_line(pair_file, headword);
  return true;
}

template <typename Writers>
bool put_gloss(Writers& out, PaddedLine gloss) {
  if (!out.fits_line(pair_file, gloss)) return false;
  out.write_line(pair_file, gloss);
  return true;
}

// The step of a pair the frame goes on with, where the lent loop left it.
enum class PairStep { read_headword, put_headword, read_gloss, put_gloss };

void interleave(Frame& frame, InputFile& leading, InputFile& following, OutputFile& pairs) {
  OutputFile* const outputs[] = {&pairs};
  // Once ended, infile2 keeps answering with its end: it is asked no more.
  bool glosses_left = true;
  PaddedLine headword, gloss;
  for (;;) {
    // The pairs whose lines lie whole in the readers' blocks, while they fit.
    PairStep next = frame.lend({&leading, &following}, outputs, [&](auto& in, auto& out) {
      while (in[0].next(headword)) {
        if (!put_headword(out, headword)) return PairStep::put_headword;
        if (!glosses_left) continue;
        if (!in[1].next(gloss)) return PairStep::read_gloss;
        if (!put_gloss(out, gloss)) return PairStep::put_gloss;
      }
      return PairStep::read_headword;
    });
    // The rest of one pair the frame's way: a new block read, a buffer
    // written out, the end of an input, or a failure.
    FrameWriters<1> out(frame, outputs);
    switch (next) {
      case PairStep::read_headword:
        if (!frame.read_line(leading, headword)) return;
        [[fallthrough]];
      case PairStep::put_headword:
        put_headword(out, headword);
        if (!glosses_left) break;
        [[fallthrough]];
      case PairStep::read_gloss:
        glosses_left = frame.read_line(following, gloss);
        if (!glosses_left) break;
        [[fallthrough]];
      case PairStep::put_gloss:
        put_gloss(out, gloss);
    }
  }
}

}  // namespace

int pairup_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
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
