#include "nodup.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "byte_scan.h"
#include "frame.h"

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
constexpr std::string_view first_key_line = "%s\n";
// "重複DATA=%s" in Shift-JIS, on standard error; the line's own LF ends it.
constexpr ProgressFormat duplicate_message({.format = "\x8F\x64\x95\xA1" "DATA=%s", .shows_headword = false});

// extract_key, inline in the loop.
[[gnu::always_inline]] inline PaddedLine key_of(PaddedLine line) {
  return line.first(std::min(find_tab_or_blank(line), line.size()));
}

// The only writer lent: the duplicates go the frame's way.
constexpr std::size_t kept_file = 0;

// The group of lines with one key: its first line, held until the group
// ends, and the key, a part of it.
struct Group {
  // In the reader's block, which keeps it there through every read
  // (Frame::read_line_keeping): no copy per group.
  PaddedLine held;
  std::size_t key_size = 0;
  bool has_duplicates = false;

  PaddedLine key() const { return held.first(key_size); }
  void open(PaddedLine line, std::size_t size) {
    held = line;
    key_size = size;
    has_duplicates = false;
  }
};

// A line with another key than the group's: the key shown, the group's
// first line kept, the line's group opened. False, with nothing done, where
// the writers have no room.
template <typename Writers>
bool open_group(Writers& out, Group& group, PaddedLine line, PaddedLine key) {
  if (!out.fits_progress(progress_line, key) || !out.fits_line(kept_file, group.held)) return false;
  out.print_progress(progress_line, key);
  out.write_line(kept_file, group.held);
  group.open(line, key.size());
  return true;
}

// `first` is the input's first line, still in the reader's block.
void filter_groups(Frame& frame, PaddedLine first, InputFile& lines, OutputFile& kept, OutputFile& duplicates) {
  OutputFile* const outputs[] = {&kept};
  Group group;
  group.open(first, key_of(first).size());
  frame.print_out(first_key_line, {group.key().text()});

  PaddedLine line;
  for (;;) {
    // The lines that lie whole in the reader's block and open a group, while
    // they fit; a duplicate goes the frame's way, for its message.
    bool line_in_hand = frame.lend({&lines}, outputs, [&](auto& in, auto& out) {
      while (in[0].next(line)) {
        PaddedLine key = key_of(line);
        if (same_bytes(key, group.key()) || !open_group(out, group, line, key)) return true;
      }
      return false;
    });
    // One line the frame's way: a duplicate, a new block read, a buffer
    // written out, the end of the input, or a failure.
    if (!line_in_hand && !frame.read_line_keeping(lines, group.held, line)) break;
    PaddedLine key = key_of(line);
    if (!same_bytes(key, group.key())) {
      FrameWriters<1> out(frame, outputs);
      open_group(out, group, line, key);
      continue;
    }
    frame.print_progress(progress_line, key);
    if (!group.has_duplicates) {
      frame.print_err_line(duplicate_message, group.held);
      frame.write_line(duplicates, group.held);
      group.has_duplicates = true;
    }
    frame.print_err_line(duplicate_message, line);
    frame.write_line(duplicates, line);
  }
  frame.write_line(kept, group.held);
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
