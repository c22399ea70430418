#include "umlswap3.h"

#include <string_view>

#include "byte_copy.h"
#include "byte_scan.h"
#include "frame.h"
#include "transliteration.h"

namespace dictprep {

namespace {

constexpr int arg_count = 3;  // the program's own name included
constexpr std::string_view usage = " usage: UMLSWAP3 infile-name outfile-name \n";

constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
// Created or cut before the dialogue: a stop leaves it empty.
constexpr FileRole outfile{.argument = "outfile", .open_failure = "can't open outfile '%s'.\n", .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "umlswap3",
    .help = "Usage: umlswap3 infile outfile\n"
            "\n"
            "Asks once whether to go on (Enter goes on, Space stops), then spells out\n"
            "every umlaut byte of code page 1252 in ASCII: A^ O^ U^ a^ o^ u^ s|s.\n"
            "\n"
            "Files:\n"
            "  infile   a DOS line file\n"
            "  outfile  the converted lines, created or cut to length zero before the\n"
            "           question; left empty when told to stop\n",
};

// "UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\n"
constexpr std::string_view purpose_line =
    "UMLSWAP3\x82\xCD\x8E\xA9\x93\xAE\x82\xC5" "Windows" "\xBA\xB0\xC4\xDE\x82\xF0" "Japan-DOS"
    "\xBA\xB0\xC4\xDE\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB7\n";
// "処理を続けていいですか？\n"
constexpr std::string_view question_line =
    "\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x82\xAF\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48\n";
// "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\n", full-width blanks
constexpr std::string_view key_prompt =
    "\x81\x40\x82\x78\x82\x85\x82\x93" "=ret" "\x81\x40\x82\x6D\x82\x8F" "=spc"
    "\x81\x40\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\n";
// "UMLSWAP3　を停止します\n"
constexpr std::string_view stop_message =
    "UMLSWAP3" "\x81\x40\x82\xF0\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\n";

constexpr int enter_key = 13;
constexpr int space_key = 32;

constexpr std::string_view start_banner = "UMLSWAP3  start\x1B[>5h\n";
constexpr std::string_view end_banner = "UMLSWAP3  end                         \x1B[>5l\n";
// The converted line with its own LF, over the one before.
constexpr ProgressFormat progress_line({.format = "\x1BM%s", .shows_headword = true});

// Only Enter goes on and only Space stops; every other byte, each byte of a
// key that sends several, asks again. A keyboard that has ended can never
// say Enter, so it stops as Space does.
bool user_goes_on(Frame& frame) {
  frame.print_out(purpose_line);
  frame.print_out(question_line);
  frame.print_out(key_prompt);
  for (;;) {
    int key = frame.read_key();
    if (key == enter_key) return true;
    if (key == space_key || key < 0) {
      frame.print_out(stop_message);
      return false;
    }
    frame.print_out(key_prompt);
  }
}

constexpr std::size_t converted_file = 0;

// A line with an umlaut byte at `first`, converted straight into the
// output's buffer; what was written there, to be shown.
template <typename Io>
PaddedLine converted(Io& io, PaddedLine line, std::size_t first) {
  WriterRoom room = io.reserve(converted_file, first + 3 * (line.size() - first));
  char* end = transliterate(copy_padded(room.data(), line.data(), first), line.from(first));
  io.commit(converted_file, end);
  return room.line(static_cast<std::size_t>(end - room.data()));
}

// Most lines hold no umlaut byte: those are written and shown as read.
void transliterate_lines(Frame& frame, InputFile& lines, OutputFile& converted_lines) {
  InputFile* const inputs[] = {&lines};
  OutputFile* const outputs[] = {&converted_lines};
  frame.each(inputs, outputs, [](auto& io) {
    PaddedLine line;
    std::size_t first;
    // The umlaut bytes are found in the same pass as the line feeds.
    while (io.next(0, line, first, [](auto chunk) { return byte_scan::umlauts_in(chunk); })) {
      if (first == std::string_view::npos) [[likely]] {
        io.write(converted_file, line);
      } else {
        line = converted(io, line, first);
      }
      io.print(progress_line, line);
    }
  });
}

}  // namespace

int umlswap3_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    frame.check_arg_count(arg_count, usage);
    InputFile& lines = frame.open_input(1, infile);
    OutputFile& converted_lines = frame.open_output(2, outfile);
    if (!user_goes_on(frame)) return frame.end_run(Status::failure);
    frame.print_out(start_banner);
    transliterate_lines(frame, lines, converted_lines);
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
