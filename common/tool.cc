/*
 * Runs a command line program from start to exit status: banner, argument check, opening of files,
 * the program's own steps, closing. run_tool() builds a Tool and hands it to those steps; input()
 * and output() find an opened file by its argument number. A run ends, well or not, in end_run(),
 * which closes the outputs and throws RunEnded; run_tool() catches that and returns its status.
 */
#include "tool.h"

#include "short_copy.h"

#include <utility>

namespace dictprep {

namespace {

// Puts `file` in the first free slot; a program opens at most three files.
template <typename File>
File& keep(std::array<std::unique_ptr<File>, 3>& slots, std::unique_ptr<File> file) {
  // Taken before the move, which leaves the pointer empty.
  File& kept = *file;
  for (auto& slot : slots) {
    if (!slot) {
      slot = std::move(file);
      break;
    }
  }
  return kept;
}

}  // namespace

bool OutputFile::close() {
  if (closed_) return !writer_.failed();
  closed_ = true;
  // The sink is released even if the flush fails, and either failure makes the result false.
  bool flushed = writer_.flush();
  bool released = sink_->close();
  return flushed && released;
}

Tool::Tool(Platform& platform, const ToolTexts& texts)
    : platform_(platform),
      texts_(texts),
      out_(platform.standard_output(), platform.standard_output_is_device()),
      err_(platform.standard_error(), platform.standard_error_is_device()),
      progress_(texts.progress, texts.progress_shows_headword) {}

Tool::~Tool() = default;

void Tool::check_arg_count(int count) {
  if (count == texts_.arg_count) return;
  print_err(arg_count_message, {count});
  print_err(texts_.usage);
  end_run(Status::wrong_usage);
}

InputFile& Tool::open_input(std::string name, const FileRole& role) {
  OpenedInput opened = platform_.open_input(name);
  // fail() throws by way of end_run(), so nothing below runs without a source.
  if (!opened.source) fail(role.open_failure, name);
  if (opened.has_id) open_ids_.push_back(opened.id);
  return keep(inputs_, std::make_unique<InputFile>(std::move(name), role, std::move(opened.source)));
}

OutputFile& Tool::open_output(std::string name, const FileRole& role) {
  // The identities of the files opened so far go along, for the platform to protect.
  OpenedOutput opened = platform_.open_output(name, open_ids_);
  if (!opened.sink) fail(role.open_failure, name);
  if (opened.has_id) open_ids_.push_back(opened.id);
  return keep(outputs_, std::make_unique<OutputFile>(std::move(name), role, std::move(opened.sink)));
}

void Tool::open_files(int argc, char* const* argv) {
  for (int argument = 1; argument < argc; ++argument) {
    const FileRole& role = texts_.files[static_cast<std::size_t>(argument - 1)];
    if (role.kind == FileRole::Kind::output) {
      open_output(argv[argument], role);
      continue;
    }
    InputFile& file = open_input(argv[argument], role);
    if (argument == 1 && texts_.reads_first_line) {
      std::string_view line;
      if (!read_line(file, line)) fail(role.io_failure, file.name());
      // Room for the padding the writers read behind a line, so that adding
      // it later does not copy a long line again.
      first_line_.reserve(line.size() + spill_bytes);
      first_line_.assign(line);
    }
  }
}

// Slots fill in command line order, separately for inputs and outputs, so the slot is the number
// of earlier inputs. With the kinds input, output, input, argument 3 counts one and gives
// inputs_[1].
InputFile& Tool::input(int argument) {
  int seen = 0;
  for (int k = 1; k < argument; ++k) {
    if (texts_.files[static_cast<std::size_t>(k - 1)].kind == FileRole::Kind::input) ++seen;
  }
  return *inputs_[static_cast<std::size_t>(seen)];
}

OutputFile& Tool::output(int argument) {
  int seen = 0;
  for (int k = 1; k < argument; ++k) {
    if (texts_.files[static_cast<std::size_t>(k - 1)].kind == FileRole::Kind::output) ++seen;
  }
  return *outputs_[static_cast<std::size_t>(seen)];
}

void Tool::close_file(InputFile& file) {
  for (auto& slot : inputs_) {
    // The slot is emptied and the others stay put, so input() still finds the later files.
    if (slot.get() == &file) slot.reset();
  }
}

void Tool::close_file(OutputFile& file) {
  if (!file.close()) fail(file.role().io_failure, file.name());
}

void Tool::fail(std::string_view message, std::string_view name) {
  print_err(message, {name});
  end_run(Status::failure);
}

void Tool::end_run(Status status) {
  for (auto& file : outputs_) {
    // close() stands before the status test so that each output is closed even when the run has
    // already failed. Only the first failed close is printed, since it changes the status.
    if (file && !file->close() && status == Status::ok) {
      // The run is over either way; say why it did not succeed.
      print_err(file->role().io_failure, {file->name()});
      status = Status::failure;
    }
  }
  // Flushed after the loop, so that a message printed there is included.
  out_.flush();
  err_.flush();
  // Files complete, but what the run showed was lost: no success.
  if (status == Status::ok && (out_.failed() || err_.failed())) status = Status::failure;
  throw RunEnded{status};
}

int run_tool(Platform& platform, const ToolTexts& texts, int argc, char* const* argv,
             const ToolStep& loop, const ToolStep& confirm) {
  Tool tool(platform, texts);
  try {
    if (texts.start_banner_first) tool.print_out(texts.start_banner);
    // Must come before open_files(), which takes a role from texts.files for each argument.
    tool.check_arg_count(argc);
    tool.open_files(argc, argv);
    if (confirm) confirm(tool);
    if (!texts.start_banner_first) tool.print_out(texts.start_banner);
    loop(tool);
    if (texts.closes_files) {
      for (int argument = 1; argument < argc; ++argument) {
        if (texts.files[static_cast<std::size_t>(argument - 1)].kind == FileRole::Kind::input) {
          tool.close_file(tool.input(argument));
        } else {
          tool.close_file(tool.output(argument));
        }
      }
    }
    tool.print_out(texts.end_banner);
    // Throws, so the function returns through the catch below.
    tool.end_run(Status::ok);
  } catch (const RunEnded& ended) {
    return static_cast<int>(ended.status);
  }
}

}  // namespace dictprep
