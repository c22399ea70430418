#include "frame.h"

#include <cassert>

namespace dictprep {

namespace {

// "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. %d\n" in half-width katakana: the count of words.
constexpr std::string_view arg_count_message =
    "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. %d\n";

}  // namespace

Frame::Frame(Platform& platform, int argc, char* const* argv)
    : platform_(platform),
      argc_(argc),
      argv_(argv),
      out_(platform.standard_output(), platform.standard_output_is_device()),
      err_(platform.standard_error(), platform.standard_error_is_device()) {}

void Frame::check_arg_count(int count, std::string_view usage) {
  if (argc_ == count) return;
  print_err(arg_count_message, {argc_});
  print_err(usage);
  fail_with(Status::wrong_usage);
}

std::string_view Frame::argument(int number) const {
  assert(number >= 1 && number <= max_files && number < argc_);
  return argv_[number];
}

InputFile& Frame::open_input(int number, const FileRole& role) {
  std::string name(argument(number));
  OpenedInput opened = platform_.open_input({name, number});
  if (!opened.source) fail(role.open_failure, {name, number});
  if (opened.has_id) open_ids_.push_back(opened.id);
  return inputs_[static_cast<std::size_t>(number - 1)].emplace(std::move(name), number, role, std::move(opened.source));
}

OutputFile& Frame::open_output(int number, const FileRole& role) {
  std::string name(argument(number));
  OpenedOutput opened = platform_.open_output({name, number}, open_ids_);
  if (!opened.sink) fail(role.open_failure, {name, number});
  if (opened.has_id) open_ids_.push_back(opened.id);
  return outputs_[static_cast<std::size_t>(number - 1)].emplace(std::move(name), number, role, std::move(opened.sink));
}

PaddedLine Frame::read_first_line(InputFile& file) {
  PaddedLine line;
  if (!read_line(file, line)) fail(file.role().io_failure, file.file_name());
  return line;
}

void Frame::close_files() {
  for (std::size_t i = 0; i < max_files; ++i) {
    if (inputs_[i]) inputs_[i]->close();
    if (outputs_[i] && !outputs_[i]->close()) fail(outputs_[i]->role().io_failure, outputs_[i]->file_name());
  }
}

void Frame::fail(std::string_view message, FileName name) {
  print_err(message, {name});
  fail_with(Status::failure);
}

int Frame::end_run(Status status) {
  for (std::optional<OutputFile>& file : outputs_) {
    if (file && !file->close() && status == Status::ok) {
      // The run is over either way; say why it did not succeed.
      print_err(file->role().io_failure, {file->file_name()});
      status = Status::failure;
    }
  }
  out_.flush();
  err_.flush();
  // Files complete, but what the run showed was lost: no success.
  if (status == Status::ok && (out_.failed() || err_.failed())) status = Status::failure;
  return static_cast<int>(status);
}

}  // namespace dictprep
