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
#include "crlf.h"
#include "lent_writers.h"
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
  bool read_line(InputFile& file, PaddedLine& line) { return took_line(file, file.reader().next(line)); }
  // The same, with `kept`, a line read from `file` before, valid too: a read
  // that moves the reader's block moves `kept` along.
  bool read_line_keeping(InputFile& file, PaddedLine& kept, PaddedLine& line) {
    return took_line(file, file.reader().next_keeping(kept, line));
  }
  // `line` holds an LF only as its last byte, as every line read does. A
  // failed write ends the run.
  void write_line(OutputFile& file, PaddedLine line) {
    if (!file.writer().write_line(line)) fail(file.role().io_failure, file.file_name());
  }
  // Room for `size` bytes in `file`'s buffer; commit() ends what was written
  // there. A failed write ends the run at commit(), so that all the program
  // printed before shows first.
  WriterRoom reserve(OutputFile& file, std::size_t size) { return file.writer().reserve(size); }
  void commit(OutputFile& file, const char* end) {
    if (!file.writer().commit(end)) fail(file.role().io_failure, file.file_name());
  }

  // Runs `loop(in, out)` with the cursors of `inputs` (in[0], in[1] ...)
  // and the writers of `outputs` and the progress lines (out, a
  // LentWriters) lent to it as locals of its own, so that no byte the loop
  // stores makes the compiler reload them. The loop takes lines while they
  // lie whole in the readers' blocks and write while they fit the buffers;
  // nothing lent can fail or write out. Everything is given back before the
  // frame's own steps go on. Returns what `loop` returns.
  template <std::size_t inputs_count, std::size_t outputs_count, typename Loop>
  [[gnu::always_inline]] auto lend(InputFile* const (&inputs)[inputs_count],
                                   OutputFile* const (&outputs)[outputs_count], Loop&& loop) {
    std::array<LineCursor, inputs_count> in;
    for (std::size_t i = 0; i < inputs_count; ++i) in[i] = inputs[i]->reader().lend();
    auto cursors = [&]<std::size_t... i>(std::index_sequence<i...>) {
      return std::array<WriteCursor, outputs_count>{outputs[i]->writer().lend()...};
    }(std::make_index_sequence<outputs_count>{});
    auto give_back = [&](const auto& out) {
      for (std::size_t i = 0; i < inputs_count; ++i) inputs[i]->reader().take_back(in[i]);
      for (std::size_t i = 0; i < outputs_count; ++i) outputs[i]->writer().take_back(out.cursors()[i]);
    };
    if (out_.is_device()) {
      LentWriters<outputs_count, DeviceProgress> out(cursors, DeviceProgress(out_));
      auto result = loop(in, out);
      give_back(out);
      return result;
    }
    LentWriters<outputs_count, BufferedProgress> out(cursors, BufferedProgress(out_.lend()));
    auto result = loop(in, out);
    give_back(out);
    out_.take_back(out.progress().cursor());
    return result;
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

  // True for a line; a read failure ends the run with the file's message.
  bool took_line(InputFile& file, LineReader::Result result) {
    if (result == LineReader::Result::line) [[likely]] return true;
    if (result == LineReader::Result::failure) fail(file.role().io_failure, file.file_name());
    return false;
  }
  [[noreturn]] void fail(std::string_view message, FileName name);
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

// The frame's own steps in the form of LentWriters, for a record the lent
// writers had no room for: every record fits, and a failed write ends the run.
template <std::size_t outputs_count>
class FrameWriters {
 public:
  FrameWriters(Frame& frame, OutputFile* const (&files)[outputs_count]) : frame_(frame) {
    std::copy(files, files + outputs_count, files_.begin());
  }

  bool fits_line(std::size_t, PaddedLine) const { return true; }
  bool fits_progress(const ProgressFormat&, PaddedLine) const { return true; }
  bool fits(std::size_t, std::size_t) const { return true; }

  void write_line(std::size_t file, PaddedLine line) { frame_.write_line(*files_[file], line); }
  void print_progress(const ProgressFormat& format, PaddedLine line) { frame_.print_progress(format, line); }
  void print_progress_of_line(const ProgressFormat& format, PaddedLine line) { frame_.print_progress(format, line); }
  void print_progress_of_part(const ProgressFormat& format, PaddedLine part) { frame_.print_progress(format, part); }
  WriterRoom reserve(std::size_t file, std::size_t size) { return frame_.reserve(*files_[file], size); }
  void commit(std::size_t file, const char* end) { frame_.commit(*files_[file], end); }
  static char* copy_line(char* to, PaddedLine line) { return copy_line_crlf(to, line); }

 private:
  Frame& frame_;
  std::array<OutputFile*, outputs_count> files_;
};

}  // namespace dictprep
