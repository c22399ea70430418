#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame.h"
#include "memory_platform.h"

// A program's one loop over what the frame lends must give what the frame's
// own steps give, byte for byte and write for write, wherever a step has to
// hand over: at the end of what the reader's block holds, where a buffer is
// full, at a line longer than the block, at a failure. SHOW shows and
// copies each line by the frame's steps alone; LOOP does the same in one
// loop over a LoopIo.
namespace dictprep {
namespace {

using testkit::MemoryPlatform;

constexpr FileRole source{.argument = "source", .open_failure = "Can't open source '%s'.\n", .io_failure = "Can't read source '%s'.\n"};
constexpr FileRole target{.argument = "target", .open_failure = "can't open target '%s'.\n", .io_failure = "can't write target '%s'.\n"};
constexpr ProgressFormat shown({.format = "\x1BM%s  \n", .shows_headword = true});

void show_lines(Frame& frame, InputFile& from, OutputFile& to) {
  PaddedLine line;
  while (frame.read_line(from, line)) {
    frame.print_out(shown, line);
    frame.write(to, line);
  }
}

void show_lines_in_one_loop(Frame& frame, InputFile& from, OutputFile& to) {
  InputFile* const inputs[] = {&from};
  OutputFile* const outputs[] = {&to};
  frame.each(inputs, outputs, [](auto& io) {
    PaddedLine line;
    while (io.next(0, line)) {
      io.print(shown, line);
      io.write(0, line);
    }
  });
}

template <void (*loop)(Frame&, InputFile&, OutputFile&)>
int show_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.check_arg_count(3, " usage: SHOW source target\n");
    InputFile& from = frame.open_input(1, source);
    OutputFile& to = frame.open_output(2, target);
    loop(frame, from, to);
    frame.close_files();
    frame.print_out("SHOW  end\n");
    return frame.end_run();
  });
}

std::string lines_of(std::size_t count, std::size_t size, std::string_view end) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += std::string(size + i % 7, static_cast<char>('a' + i % 26)) + std::string(end);
  return text;
}

TEST(Each, OneLoopGivesWhatTheFramesOwnStepsGive) {
  struct Case {
    std::string name;
    std::string input;
    std::size_t disk_room = SIZE_MAX;  // a full disk after so many bytes of the target
  };
  const std::vector<Case> cases = {
      {.name = "short lines over several blocks", .input = lines_of(60000, 20, "\r\n")},
      {.name = "bare LF, lone CR, CR CR LF",
       .input = "a\nb\rc\r\r\nd\r\n\n\r\n" + lines_of(3000, 30, "\n") + "last"},
      {.name = "lines of 64 bytes and more",
       .input = lines_of(2000, 60, "\r\n") + lines_of(100, 200, "\r\n")},
      {.name = "a line longer than the reader's block and than a writer's",
       .input = "x\r\n" + std::string(3 << 20, 'L') + "\r\ny\r\n" + lines_of(1000, 10, "\r\n")},
      {.name = "byte 26 ends the input", .input = lines_of(5000, 12, "\r\n") + "ab\x1A" + "cd\r\n"},
      {.name = "a full disk in the middle of the loop",
       .input = lines_of(100000, 20, "\r\n"), .disk_room = 1500000},
  };
  // Reads of one byte split every CR LF and every line; 64 and 97 bytes put
  // the block's edges at every place of a 64-byte step.
  const std::size_t read_sizes[] = {1, 64, 97, std::size_t{1} << 20};
  for (bool device : {false, true}) {
    for (const Case& c : cases) {
      for (std::size_t max_read : read_sizes) {
        SCOPED_TRACE(std::string(device ? "console on a device, " : "console to a file, ") + c.name +
                     ", reads of at most " + std::to_string(max_read));
        MemoryPlatform own, lent;
        own.max_read = lent.max_read = max_read;
        for (MemoryPlatform* platform : {&own, &lent}) {
          platform->out_is_device = device;
          platform->files["in"] = c.input;
          if (c.disk_room != SIZE_MAX) platform->write_fails_after["out"] = c.disk_room;
        }
        int own_status = own.run(show_main<show_lines>, {"show", "in", "out"});
        int lent_status = lent.run(show_main<show_lines_in_one_loop>, {"show", "in", "out"});
        EXPECT_EQ(own_status, lent_status);
        EXPECT_EQ(own.files["out"], lent.files["out"]);
        EXPECT_EQ(own.out, lent.out);
        EXPECT_EQ(own.err, lent.err);
        EXPECT_EQ(own.console_writes, lent.console_writes);
        EXPECT_EQ(own.out_headwords, lent.out_headwords);
      }
    }
  }
}

}  // namespace
}  // namespace dictprep
