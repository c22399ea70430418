#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_format.h"
#include "console.h"
#include "line_reader.h"
#include "platform.h"
#include "status.h"
#include "text_writer.h"
#include "tool_texts.h"

namespace dictprep {

// Thrown by end_run and caught by run_tool alone, so that a run can end from
// anywhere and still release everything, also inside a test process.
struct RunEnded {
  Status status;
};

class InputFile {
 public:
  InputFile(std::string name, const FileRole& role, std::unique_ptr<ByteSource> source)
      : name_(std::move(name)), role_(role), reader_(std::move(source)) {}
  const std::string& name() const { return name_; }
  const FileRole& role() const { return role_; }
  LineReader& reader() { return reader_; }

 private:
  std::string name_;
  const FileRole& role_;
  LineReader reader_;
};

class OutputFile {
 public:
  OutputFile(std::string name, const FileRole& role, std::unique_ptr<ByteSink> sink)
      : name_(std::move(name)), role_(role), sink_(std::move(sink)), writer_(*sink_) {}
  const std::string& name() const { return name_; }
  const FileRole& role() const { return role_; }
  TextWriter& writer() { return writer_; }
  // Writes out and releases the file; false when any of its data was lost.
  bool close();

 private:
  std::string name_;
  const FileRole& role_;
  std::unique_ptr<ByteSink> sink_;
  TextWriter writer_;
  bool closed_ = false;
};

// The frame every program runs in: its operations, and the files it opened.
class Tool {
 public:
  Tool(Platform& platform, const ToolTexts& texts);
  ~Tool();
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  void check_arg_count(int count);
  InputFile& open_input(std::string name, const FileRole& role);
  OutputFile& open_output(std::string name, const FileRole& role);

  // The next line of `file`, whole, with its LF; false at the end. A read
  // failure ends the run with the input's read message. `Line` is a
  // std::string_view, or a std::span<char> for a program that changes the
  // line in place; either is valid until the next read.
  template <typename Line>
  bool read_line(InputFile& file, Line& line) {
    LineReader::Result result = file.reader().next(line);
    if (result == LineReader::Result::line) return true;
    if (result == LineReader::Result::failure) fail(file.role().io_failure, file.name());
    return false;
  }
  // A failed write ends the run with the output's write message.
  void write_text(OutputFile& file, std::string_view text) {
    if (!file.writer().write_text(text)) fail(file.role().io_failure, file.name());
  }
  // `line` holds an LF only as its last byte, as every line read does.
  void write_line(OutputFile& file, std::string_view line) {
    if (!file.writer().write_line(line)) fail(file.role().io_failure, file.name());
  }
  // Room for `size` bytes in `file`'s buffer, and `spill_bytes` more behind
  // them; commit() ends what was written there. A failed write ends the run
  // at commit(), so that all the program printed before shows first.
  char* reserve(OutputFile& file, std::size_t size) { return file.writer().reserve(size); }
  void commit(OutputFile& file, const char* end) {
    if (!file.writer().commit(end)) fail(file.role().io_failure, file.name());
  }

  std::size_t print_out(std::string_view format, std::initializer_list<FormatArg> args = {}) {
    return out_.print(format, args);
  }
  std::size_t print_err(std::string_view format, std::initializer_list<FormatArg> args = {}) {
    return err_.print(format, args);
  }
  // The program's progress line with `line` for its `%s`; `line` holds an LF
  // only as its last byte and has `spill_bytes` readable bytes behind it, as
  // every line read does.
  std::size_t print_progress(std::string_view line) { return out_.print_line(progress_, line); }

  // A key's byte, or -1 once keyboard input has ended.
  int read_key() { return platform_.read_key(); }

  void close_file(InputFile& file);
  void close_file(OutputFile& file);
  [[noreturn]] void end_run(Status status);

  // The files of the command line, by argument number (1, 2, 3).
  InputFile& input(int argument);
  OutputFile& output(int argument);

  // NODUP's first line, read right after its input was opened; handed over
  // once, so a long first line is not held twice.
  std::string take_first_line() { return std::move(first_line_); }

  // Prints `message` with `name` for %s and ends the run as a failure.
  [[noreturn]] void fail(std::string_view message, std::string_view name);

  void open_files(int argc, char* const* argv);

 private:
  Platform& platform_;
  const ToolTexts& texts_;
  Console out_;
  Console err_;
  LineFormat progress_;
  std::array<std::unique_ptr<InputFile>, 3> inputs_;
  std::array<std::unique_ptr<OutputFile>, 3> outputs_;
  std::vector<FileId> open_ids_;  // every regular file of the run, to protect from being cut
  std::string first_line_;
};

// The program's part of a run; it reads, writes and prints through `tool`.
using ToolStep = std::function<void(Tool& tool)>;

// Runs the whole frame: the argument check, the opens in argument order,
// `confirm` (when given) before the start banner, `loop`, the closes, the end
// banner. Returns the exit status.
int run_tool(Platform& platform, const ToolTexts& texts, int argc, char* const* argv,
             const ToolStep& loop, const ToolStep& confirm = nullptr);

}  // namespace dictprep
