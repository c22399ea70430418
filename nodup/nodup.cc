#include "nodup.h"

#include <algorithm>
#include <string_view>

#include "byte_scan.h"
#include "frame.h"

namespace dictprep {

namespace {

constexpr int arg_count = 4;  // the program's own name included
constexpr std::string_view usage = " usage: NODUP infile outfile errfile\n";

constexpr FileRole infile{.open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
constexpr FileRole outfile{.open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};
constexpr FileRole errfile{.open_failure = "can't open errfile '%s'.\n", .io_failure = "can't write errfile '%s'.\n"};

// Printed before the argument check: every failure leaves the cursor hidden.
constexpr std::string_view start_banner = "NODUP  start\x1B[>5h\n";
constexpr std::string_view end_banner = "NODUP  end                         \x1B[>5l\n";
// The key of each line after the first; a record, not a headword, so its
// Shift-JIS shows as such.
constexpr ProgressFormat progress_line({.format = "\x1BM%s                              \n", .shows_headword = false});
// The first line's key, alone on its line.
constexpr std::string_view first_key_line = "%s\n";
// "重複DATA=%s" in Shift-JIS, on standard error; the line's own LF ends it.
constexpr ProgressFormat duplicate_message({.format = "\x8F\x64\x95\xA1" "DATA=%s", .shows_headword = false});

// extract_key, inline in the loop.
[[gnu::always_inline]] inline PaddedLine key_of(PaddedLine line) {
  return line.first(std::min(find_tab_or_blank(line.text()), line.size()));
}

// `first` is the input's first line, still in the reader's block.
void filter_groups(Frame& frame, PaddedLine first, InputFile& lines, OutputFile& kept, OutputFile& duplicates) {
  // The reader's line dies with the next read, so the group's first line is
  // copied, once per group; its key is a part of the copy.
  PaddedLineBuffer group;
  PaddedLine held = group.keep(first);
  PaddedLine held_key = key_of(held);
  bool in_duplicate_group = false;
  frame.print_out(first_key_line, {held_key.text()});

  PaddedLine line;
  while (frame.read_line(lines, line)) {
    PaddedLine key = key_of(line);
    frame.print_progress(progress_line, key);
    if (key.text() == held_key.text()) {
      if (!in_duplicate_group) {
        frame.print_err_line(duplicate_message, held);
        frame.write_line(duplicates, held);
        in_duplicate_group = true;
      }
      frame.print_err_line(duplicate_message, line);
      frame.write_line(duplicates, line);
      continue;
    }
    frame.write_line(kept, held);
    held = group.keep(line);
    held_key = held.first(key.size());
    in_duplicate_group = false;
  }
  frame.write_line(kept, held);
}

}  // namespace

PaddedLine extract_key(PaddedLine line) { return key_of(line); }

int nodup_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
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
