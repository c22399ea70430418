#include "nodup.h"

#include <string>

#include "byte_scan.h"
#include "tool.h"

namespace dictprep {

namespace {

constexpr std::string_view first_key_line = "%s\n";
// "重複DATA=%s" in Shift-JIS; the line's own LF ends the message.
constexpr std::string_view duplicate_message = "\x8F\x64\x95\xA1" "DATA=%s";

}  // namespace

std::string_view extract_key(std::string_view line) {
  auto ends_key = [](char byte) { return byte == '\t' || byte == ' '; };
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t'), blank = _mm_set1_epi8(' ');
  auto key_ends_in = [&](__m128i chunk) {
    return byte_mask(_mm_or_si128(_mm_cmpeq_epi8(chunk, tab), _mm_cmpeq_epi8(chunk, blank)));
  };
#else
  auto key_ends_in = [](auto) { return 0u; };
#endif
  return line.substr(0, find_first_byte(line, ends_key, key_ends_in));
}

int nodup_main(Platform& platform, int argc, char* const* argv) {
  return run_tool(platform, nodup_texts, argc, argv, [](Tool& tool) {
    InputFile& infile = tool.input(1);
    OutputFile& outfile = tool.output(2);
    OutputFile& errfile = tool.output(3);

    // The reader's view dies with the next read, so the group's first line
    // is copied, once per group; its key is a prefix of the copy.
    std::string copy = tool.take_first_line();
    std::string_view held = padded(copy);
    std::string_view held_key = extract_key(held);
    bool in_duplicate_group = false;
    tool.print_out(first_key_line, {held_key});

    std::string_view line;
    while (tool.read_line(infile, line)) {
      std::string_view key = extract_key(line);
      tool.print_progress(key);
      if (key == held_key) {
        if (!in_duplicate_group) {
          tool.print_err(duplicate_message, {held});
          tool.write_line(errfile, held);
          in_duplicate_group = true;
        }
        tool.print_err(duplicate_message, {line});
        tool.write_line(errfile, line);
        continue;
      }
      tool.write_line(outfile, held);
      held = padded_copy(copy, line);
      held_key = held.substr(0, key.size());
      in_duplicate_group = false;
    }
    tool.write_line(outfile, held);
  });
}

}  // namespace dictprep
