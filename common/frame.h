#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "byte_format.h"
#include "console.h"
#include "loop_io.h"
#include "padded_line.h"
#include "platform.h"
#include "run_files.h"
#include "status.h"

namespace dictprep {

// What a program tells of itself when asked with --help or --version.
struct About {
  std::string_view name;  // the command's name: "glostab"
  // The command line, what the program does and its files; the frame adds
  // the exit statuses and where the manual is.
  std::string_view help;
};

// The frame every program runs in: the argument check, the files of the
// command line, the two console streams, the keyboard and the end of a run.
// The program's main routine calls its steps in the program's own order.
// A failure prints its message, writes out and releases everything, and
// ends the run at once; only a failure leaves a step other than by return.
class Frame {
 public:
  // A program names at most three files.
  static constexpr int max_files = 3;

  Frame(Platform& platform, int argc, char* const* argv);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // Runs `main_routine`, which ends with `return end_run(...)`; returns the
  // status of the run, also when a failure ended it early.
  template <typename MainRoutine>
  int run(MainRoutine&& main_routine) {
    try {
      return main_routine();
    } catch (const Failed& failed) {
      return failed.status;
    }
  }

  // With the one argument --help or --version, prints the program's help
  // or its version and ends the run with success; any other command line
  // passes.
  void answer_help_or_version(const About& about);
  // `count` words, the program's own name included, or the count message
  // and `usage` on standard error.
  void check_arg_count(int count, std::string_view usage);
  // The file named by argument `argument` (1, 2, 3), or the role's open message.
  InputFile& open_input(int argument, const FileRole& role);
  // Never one of the run's other files: that one would be cut.
  OutputFile& open_output(int argument, const FileRole& role);
  // The first line of `file`; an input without one ends the run with the
  // file's read message.
  PaddedLine read_first_line(InputFile& file);

  // The next line of `file`, whole, as the reader hands it out (in the form
  // text mode writes it back); false at the end. It stays valid through the
  // next read of `file`. A read failure ends the run.
  bool read_line(InputFile& file, PaddedLine& line) { return took_line(file, file.reader().next(line)); }
  // A line read, or a part of one, copied as it is. A failed write ends the run.
  void write(OutputFile& file, PaddedLine bytes) {
    if (!file.writer().write(bytes)) fail(file.role().io_failure, file.file_name(), file.failure());
  }

  // Runs `loop(io)` once, with the cursors of `inputs` (io.next(0, line) ...)
  // and `outputs` (io.write(0, line) ...) and of standard output's progress
  // lines (io.print) lent to it as a LoopIo, which the loop keeps as locals
  // of its own. Everything is given back when it returns or fails.
  template <std::size_t inputs_count, std::size_t outputs_count, typename Loop>
  [[gnu::always_inline]] void each(InputFile* const (&inputs)[inputs_count],
                                   OutputFile* const (&outputs)[outputs_count], Loop&& loop) {
    if (out_.is_device()) {
      LoopIo<inputs_count, outputs_count, DeviceProgress> io(*this, inputs, outputs);
      loop(io);
      io.give_back();
    } else {
      LoopIo<inputs_count, outputs_count, BufferedProgress> io(*this, inputs, outputs);
      loop(io);
      io.give_back();
    }
  }

  void print_out(std::string_view format, std::initializer_list<FormatArg> args = {}) { out_.print(format, args); }
  void print_err(std::string_view format, std::initializer_list<FormatArg> args = {}) { err_.print(format, args); }
  // A progress line, or a message that shows a line read, with `line` or a
  // part of one for its `%s`.
  void print_out(const ProgressFormat& format, PaddedLine line) { out_.print(format, line); }
  void print_err(const ProgressFormat& format, PaddedLine line) { err_.print(format, line); }

  // A key's byte, or -1 once keyboard input has ended.
  int read_key() { return platform_.read_key(); }

  // Closes every file, in argument order; a file whose data did not all
  // reach it ends the run with its message.
  void close_files();
  // Writes out and releases every file still open and both console
  // streams; returns the status of the run. A run that set out to succeed
  // fails when some output or console text was lost.
  int end_run(Status status = Status::ok);

 private:
  template <std::size_t, std::size_t, typename>
  friend class LoopIo;
  friend WriterRoom frame_steps::scratch_room(Frame&, std::size_t);
  friend void frame_steps::write_scratch(Frame&, OutputFile&, const char*);
  static LineReader& reader_of(InputFile& file) { return file.reader(); }
  static TextWriter& writer_of(OutputFile& file) { return file.writer(); }

  struct Failed {
    int status;
  };

  // True for a line; a read failure ends the run with the file's message.
  bool took_line(InputFile& file, LineReader::Result result) {
    if (result == LineReader::Result::line) [[likely]] return true;
    if (result == LineReader::Result::failure) fail(file.role().io_failure, file.file_name(), file.failure());
    return false;
  }
  // `message` for the file `name`, then the line that says why.
  [[noreturn]] void fail(std::string_view message, FileName name, const FileFailure& why);
  void print_failure(std::string_view message, FileName name, const FileFailure& why);
  [[noreturn]] void fail_with(Status status) { throw Failed{end_run(status)}; }
  std::string_view argument(int number) const;

  Platform& platform_;
  int argc_;
  char* const* argv_;
  Console out_;
  Console err_;
  // By argument number less one, so that a file kept by reference stays
  // there, closed or not, until the run ends.
  std::array<std::optional<InputFile>, max_files> inputs_;
  std::array<std::optional<OutputFile>, max_files> outputs_;
  std::vector<FileId> open_ids_;  // every regular file of the run, to protect from being cut
  std::vector<int> open_id_arguments_;  // the argument number of each
  PaddedLineBuffer scratch_;  // a loop's text where its writer's buffer had no room
};

template <std::size_t inputs_count, std::size_t outputs_count, typename Progress>
void LoopIo<inputs_count, outputs_count, Progress>::give_back() {
  for (std::size_t i = 0; i < inputs_count; ++i) Frame::reader_of(*inputs_[i]).take_back(in_[i]);
  for (std::size_t o = 0; o < outputs_count; ++o) Frame::writer_of(*outputs_[o]).take_back(out_[o]);
  if constexpr (std::is_same_v<Progress, BufferedProgress>) frame_.out_.take_back(progress_.cursor());
}

template <std::size_t inputs_count, std::size_t outputs_count, typename Progress>
void LoopIo<inputs_count, outputs_count, Progress>::print_on_device(const ProgressFormat& format, PaddedLine line) {
  frame_.out_.print(format, line);
}

template <std::size_t inputs_count, std::size_t outputs_count, typename Progress>
void LoopIo<inputs_count, outputs_count, Progress>::borrow() {
  for (std::size_t i = 0; i < inputs_count; ++i) in_[i] = Frame::reader_of(*inputs_[i]).lend();
  for (std::size_t o = 0; o < outputs_count; ++o) out_[o] = Frame::writer_of(*outputs_[o]).lend();
  if constexpr (std::is_same_v<Progress, BufferedProgress>) progress_ = BufferedProgress(frame_.out_.lend());
}

}  // namespace dictprep
