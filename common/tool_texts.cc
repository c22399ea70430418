/*
 * Holds the fixed texts of the six programs and the switches that shape their runs, as constants
 * which the frame in tool.h takes by reference. Programs share the file roles and the progress
 * text where their wording agrees. The header's extern declarations give these const objects
 * external linkage, so it has to be included here. Flags left out of an initializer stay false.
 */
#include "tool_texts.h"

namespace dictprep {

namespace {

using Kind = FileRole::Kind;

// Fills files[2] for programs with an arg_count of 3, which have no third argument.
constexpr FileRole unused{Kind::input, {}, {}};

// The tests compare these messages byte for byte, including the capital in "Can't" here and the
// small letter in "can't" below.
constexpr FileRole infile{Kind::input, "Can't open infile '%s'.\n", "Can't read infile '%s'.\n"};
constexpr FileRole outfile{Kind::output, "can't open outfile '%s'.\n", "can't write outfile '%s'.\n"};

// ESC M moves the cursor up a line, so each progress line is written over the one before. The
// blanks cover what a longer predecessor left behind, and the LF brings the cursor back below.
constexpr std::string_view progress_20 = "\x1BM%s                    \n";

}  // namespace

// The second LF of the start banner leaves an empty line for the first ESC M to climb onto. The
// end banner's own ESC M then replaces the last progress line. `h` sets a terminal mode and `l`
// resets it, so the two banners have to change together.
const ToolTexts glostab_texts{
    .name = "GLOSTAB",
    .arg_count = 3,
    .usage = " usage: GLOSTAB infile-name outfile-name \n",
    .files = {infile, outfile, unused},
    .start_banner = "GLOSTAB  start\x1B[>5h\n\n",
    .end_banner = "\x1BMGLOSTAB  end                    \x1B[>5l\n",
    .progress = progress_20,
    .progress_shows_headword = true,
};

// An empty input ends the run with infile's read message, because the first line is read before
// either output is opened.
const ToolTexts nodup_texts{
    .name = "NODUP",
    .arg_count = 4,
    .usage = " usage: NODUP infile outfile errfile\n",
    .files = {infile, outfile,
              FileRole{Kind::output, "can't open errfile '%s'.\n", "can't write errfile '%s'.\n"}},
    .start_banner = "NODUP  start\x1B[>5h\n",
    .end_banner = "NODUP  end                         \x1B[>5l\n",
    .progress = "\x1BM%s                              \n",
    .start_banner_first = true,
    .reads_first_line = true,
    .closes_files = true,
};

// The progress text stops at `%s`, without blanks or an LF of its own, so the cursor's place
// afterwards depends on the text put in.
const ToolTexts umlswap3_texts{
    .name = "UMLSWAP3",
    .arg_count = 3,
    .usage = " usage: UMLSWAP3 infile-name outfile-name \n",
    .files = {infile, outfile, unused},
    .start_banner = "UMLSWAP3  start\x1B[>5h\n",
    .end_banner = "UMLSWAP3  end                         \x1B[>5l\n",
    .progress = "\x1BM%s",
    .progress_shows_headword = true,
};

const ToolTexts umlswap2_texts{
    .name = "UMLSWAP2",
    .arg_count = 3,
    .usage = " usage: UMLSWAP2 infile-name outfile-name \n",
    .files = {infile, outfile, unused},
    .start_banner = "UMLSWAP2  start\n",
    .end_banner = "UMLSWAP2  end\n",
    .progress = {},
};

// The only program with two inputs: files[1] is an input, which moves the output to argument 3.
const ToolTexts pairup_texts{
    .name = "PAIRUP",
    .arg_count = 4,
    .usage = " usage: PAIRUP infile1 infile2 outfile \n",
    .files = {FileRole{Kind::input, "Can't open infile1 '%s'.\n", "Can't read infile1 '%s'.\n"},
              FileRole{Kind::input, "can't open infile2 '%s'.\n", "Can't read infile2 '%s'.\n"},
              outfile},
    .start_banner = "PAIRUP  start\x1B[>5h\n\n",
    .end_banner = "\x1BMPAIRUP  end                    \x1B[>5l\n",
    .progress = progress_20,
    .progress_shows_headword = true,
    .closes_files = true,
};

// Both outputs speak of "outfile", as the program always has.
const ToolTexts unpair_texts{
    .name = "UNPAIR",
    .arg_count = 4,
    .usage = " usage: UNPAIR infile outfile1 outfile2 \n",
    .files = {infile, outfile, outfile},
    .start_banner = "UNPAIR  start\x1B[>5h\n\n",
    .end_banner = "\x1BMUNPAIR  end                    \x1B[>5l\n",
    .progress = progress_20,
    .progress_shows_headword = true,
    .closes_files = true,
};

}  // namespace dictprep
