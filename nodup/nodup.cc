#include "nodup.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "frame.h"
#include "key_scan.h"

namespace dictprep {

namespace {

constexpr int arg_count = 4;  // the program's own name included
constexpr std::string_view usage = " usage: NODUP infile outfile errfile\n";

constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
constexpr FileRole outfile{.argument = "outfile", .open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};
constexpr FileRole errfile{.argument = "errfile", .open_failure = "can't open errfile '%s'.\n", .io_failure = "can't write errfile '%s'.\n"};

constexpr About about{
    .name = "nodup",
    .help = "Usage: nodup infile outfile errfile\n"
            "\n"
            "Keeps the first line of each run of neighbouring lines with equal keys\n"
            "(a key is the text before the first tab or blank); every line of such a\n"
            "run also goes to errfile and is shown on standard error. Only neighbours\n"
            "are compared: sort the input by key first.\n"
            "\n"
            "Files:\n"
            "  infile   a DOS line file, such as glostab's entry records; it must hold\n"
            "           a line\n"
            "  outfile  the lines kept, created or cut to length zero\n"
            "  errfile  every line of each run of equal keys, created or cut to length\n"
            "           zero\n",
};

// Printed before the argument check: every failure leaves the cursor hidden.
constexpr std::string_view start_banner = "NODUP  start\x1B[>5h\n";
constexpr std::string_view end_banner = "NODUP  end                         \x1B[>5l\n";
// The key of each line after the first; a record, not a headword, so its
// Shift-JIS shows as such.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                              \n", .shows_headword = false});
// The first line's key, alone on its line.
constexpr ProgressFormat first_key_line({.format = "%s\n", .shows_headword = false});
// "重複DATA=%s" in Shift-JIS, on standard error; the line's own LF ends it.
constexpr ProgressFormat duplicate_message({.format = "\x8F\x64\x95\xA1" "DATA=%s", .shows_headword = false});

// extract_key, inline in the loop.
[[gnu::always_inline]] inline PaddedLine key_of(PaddedLine line) {
  return line.first(std::min(find_tab_or_blank(line), line.size()));
}

constexpr std::size_t kept_file = 0, duplicates_file = 1;

// `first` is the input's first line, which opens the first group. A line
// whose key differs from the group's closes it, and the group's first line
// is kept; a line with the same key is a duplicate, and so is the group's
// first line with the first of them. The group's first line is the line
// before, which stays whole through each read, or, once the group has a
// duplicate, a copy; the key is always that of the line before.
void filter_groups(Frame& frame, PaddedLine first, InputFile& lines, OutputFile& kept, OutputFile& duplicates) {
  frame.print_out(first_key_line, key_of(first));
  InputFile* const inputs[] = {&lines};
  OutputFile* const outputs[] = {&kept, &duplicates};
  PaddedLineBuffer repeated_first;
  PaddedLine held = first;
  frame.each(inputs, outputs, [&](auto& io) {
    PaddedLine group_key = key_of(first), line;
    bool repeated = false;
    while (io.next(0, line)) {
      PaddedLine key = key_of(line);
      io.print(progress_line, key);
      if (!same_bytes(key, group_key)) [[likely]] {
        io.write(kept_file, held);
        held = line;
        repeated = false;
      } else {
        if (!repeated) {
          io.print_err(duplicate_message, held);
          io.write(duplicates_file, held);
          held = repeated_first.keep(held);
          repeated = true;
        }
        io.print_err(duplicate_message, line);
        io.write(duplicates_file, line);
      }
      group_key = key;
    }
  });
  frame.write(kept, held);
}

}  // namespace

PaddedLine extract_key(PaddedLine line) { return key_of(line); }

int nodup_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    // A question, not a run: no banner before the answer.
    frame.answer_help_or_version(about);
    frame.print_out(start_banner);
    frame.check_arg_count(arg_count, usage);
    InputFile& lines = frame.open_input(1, infile);
    // An input without a first line creates no output.
    PaddedLine first = frame.read_first_line(lines);
    OutputFile& kept = frame.open_output(2, outfile);
    OutputFile& duplicates = frame.open_output(3, errfile);
    filter_groups(frame, first, lines, kept, duplicates);
    frame.close_files();
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
