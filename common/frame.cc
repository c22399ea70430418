/*
 * Carries a run from its command line to its exit status. Opening a file puts it in the slot of
 * its argument number and records its id, if it has one, so that the platform can keep a later
 * output from cutting it. File failures meet in fail(), which prints message and reason and then
 * throws Failed; Frame::run() turns that into the status. Normal and failed runs both pass through
 * end_run(), which closes the outputs before it flushes the consoles.
 */
#include "frame.h"

#include <cassert>

namespace dictprep {

namespace {

// "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. %d\n" in half-width katakana: the count of words.
constexpr std::string_view arg_count_message =
    "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. %d\n";

// Every program's help ends with these; the reasons of status 1 are on
// standard error, after the failure's message.
constexpr std::string_view exit_statuses =
    "\n"
    "Exit status:\n"
    "  0  the run ended normally\n"
    "  1  a file did not open, could not be read or written (the line after\n"
    "     the message on standard error says why), or the run was stopped\n"
    "  2  wrong number of arguments\n"
    "\n"
    "The manual: man %s\n";

constexpr std::string_view version_line = "%s (dictprep) " DICTPREP_VERSION "\n";

}  // namespace

Frame::Frame(Platform& platform, int argc, char* const* argv)
    : platform_(platform),
      argc_(argc),
      argv_(argv),
      out_(platform.standard_output(), platform.standard_output_is_device()),
      err_(platform.standard_error(), platform.standard_error_is_device()) {}

void Frame::answer_help_or_version(const About& about) {
  if (argc_ != 2) return;
  std::string_view word = argv_[1];
  if (word == "--help") {
    // The help goes through "%s" so that a percent sign in it is printed as it stands.
    print_out("%s", {about.help});
    print_out(exit_statuses, {about.name});
  } else if (word == "--version") {
    print_out(version_line, {about.name});
  } else {
    return;
  }
  // Success leaves by the same throw as a failure, so that the main routine goes no further.
  throw Failed{end_run(Status::ok)};
}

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
  if (!opened.source) fail(role.open_failure, {name, number}, opened.failure);
  if (opened.has_id) {
    // Both lists grow together, so an index into open_ids_ also finds the argument number;
    // print_failure relies on it.
    open_ids_.push_back(opened.id);
    open_id_arguments_.push_back(number);
  }
  return inputs_[static_cast<std::size_t>(number - 1)].emplace(std::move(name), number, role, std::move(opened.source));
}

OutputFile& Frame::open_output(int number, const FileRole& role) {
  std::string name(argument(number));
  // The ids go in with the request, since opening an output may cut the file; a refusal comes back
  // as file_of_the_run with an index into this list.
  OpenedOutput opened = platform_.open_output({name, number}, open_ids_);
  if (!opened.sink) fail(role.open_failure, {name, number}, opened.failure);
  if (opened.has_id) {
    open_ids_.push_back(opened.id);
    open_id_arguments_.push_back(number);
  }
  return outputs_[static_cast<std::size_t>(number - 1)].emplace(std::move(name), number, role, std::move(opened.sink));
}

namespace frame_steps {

Read read_line(Frame& frame, InputFile& file) {
  Read read;
  read.got = frame.read_line(file, read.line);
  return read;
}
void write(Frame& frame, OutputFile& file, PaddedLine bytes) { frame.write(file, bytes); }
WriterRoom scratch_room(Frame& frame, std::size_t size) { return WriterRoom(frame.scratch_.room(size)); }
void write_scratch(Frame& frame, OutputFile& file, const char* end) {
  frame.write(file, frame.scratch_.line_up_to(end));
}
void print(Frame& frame, const ProgressFormat& format, PaddedLine line) { frame.print_out(format, line); }
void print_err(Frame& frame, const ProgressFormat& format, PaddedLine line) { frame.print_err(format, line); }

}  // namespace frame_steps

PaddedLine Frame::read_first_line(InputFile& file) {
  PaddedLine line;
  // False can mean just the end of the input here, because read_line has already ended the run on
  // a read failure.
  if (!read_line(file, line)) fail(file.role().io_failure, file.file_name(), {.cause = FailureCause::holds_no_line});
  return line;
}

void Frame::close_files() {
  for (std::size_t i = 0; i < max_files; ++i) {
    if (inputs_[i]) inputs_[i]->close();
    // fail() does not return: the outputs after this one are left to end_run, which closes them
    // without a further message.
    if (outputs_[i] && !outputs_[i]->close()) {
      fail(outputs_[i]->role().io_failure, outputs_[i]->file_name(), outputs_[i]->failure());
    }
  }
}

void Frame::fail(std::string_view message, FileName name, const FileFailure& why) {
  print_failure(message, name, why);
  fail_with(Status::failure);
}

void Frame::print_failure(std::string_view message, FileName name, const FileFailure& why) {
  print_err(message, {name});
  // For "split in out out" the ids belong to arguments 1 and 2; the refused third gives run_file
  // 1, so argument 2, slot 1, and the line names target 'out'.
  if (why.cause == FailureCause::file_of_the_run && why.run_file < open_id_arguments_.size()) {
    int argument = open_id_arguments_[why.run_file];
    std::size_t at = static_cast<std::size_t>(argument - 1);
    const FileRole& role = inputs_[at] ? inputs_[at]->role() : outputs_[at]->role();
    FileName other = inputs_[at] ? inputs_[at]->file_name() : outputs_[at]->file_name();
    print_err("  it is %s '%s' of this run\n", {role.argument, other});
  } else if (std::string_view text = cause_text(why.cause); !text.empty()) {
    print_err("  %s\n", {text});
  } else if (why.system_code != 0) {
    print_err("  system error %d\n", {static_cast<long long>(why.system_code)});
  } else {
    print_err("  the system gave no reason\n");
  }
}

int Frame::end_run(Status status) {
  for (std::optional<OutputFile>& file : outputs_) {
    // close() stands before the status test so that each output is closed even when the run has
    // failed; the first loss changes the status, so later ones print nothing.
    if (file && !file->close() && status == Status::ok) {
      // The run is over either way; say why it did not succeed.
      print_failure(file->role().io_failure, file->file_name(), file->failure());
      status = Status::failure;
    }
  }
  // Flushing comes after the closes, whose messages go to err_, and before failed(), since
  // buffered text can be lost as late as here.
  out_.flush();
  err_.flush();
  // Files complete, but what the run showed was lost: no success.
  if (status == Status::ok && (out_.failed() || err_.failed())) status = Status::failure;
  return static_cast<int>(status);
}

}  // namespace dictprep
