#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "byte_format.h"
#include "console.h"
#include "padded_line.h"
#include "platform.h"
#include "run_files.h"
#include "status.h"

namespace dictprep {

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

  // The next line of `file`, whole, with its LF; false at the end. It stays
  // valid until the next read of `file`. A read failure ends the run.
  bool read_line(InputFile& file, PaddedLine& line) {
    LineReader::Result result = file.reader().next(line);
    if (result == LineReader::Result::line) [[likely]] return true;
    if (result == LineReader::Result::failure) fail(file.role().io_failure, file.name());
    return false;
  }
  // `line` holds an LF only as its last byte, as every line read does. A
  // failed write ends the run.
  void write_line(OutputFile& file, PaddedLine line) {
    if (!file.writer().write_line(line)) fail(file.role().io_failure, file.name());
  }
  // Room for `size` bytes in `file`'s buffer; commit() ends what was written
  // there. A failed write ends the run at commit(), so that all the program
  // printed before shows first.
  WriterRoom reserve(OutputFile& file, std::size_t size) { return file.writer().reserve(size); }
  void commit(OutputFile& file, const char* end) {
    if (!file.writer().commit(end)) fail(file.role().io_failure, file.name());
  }

  void print_out(std::string_view format, std::initializer_list<FormatArg> args = {}) { out_.print(format, args); }
  void print_err(std::string_view format, std::initializer_list<FormatArg> args = {}) { err_.print(format, args); }
  void print_progress(const ProgressFormat& format, PaddedLine line) { out_.print_progress(format, line); }
  // The same on standard error, for a message that shows a line read.
  void print_err_line(const ProgressFormat& format, PaddedLine line) { err_.print_progress(format, line); }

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
  struct Failed {
    int status;
  };

  [[noreturn]] void fail(std::string_view message, std::string_view name);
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
};

}  // namespace dictprep
