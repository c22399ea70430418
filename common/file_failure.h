#pragma once

#include <cstddef>
#include <string_view>

namespace dictprep {

// Why a file did not open, read, write or close, in the programs' own
// words: each platform maps its error codes onto these, so that a cause
// reads the same on every platform and in no locale's language.
enum class FailureCause : unsigned char {
  unknown,  // no cause below: shown by the system's code
  no_such_file,
  no_such_folder,
  permission_denied,
  is_a_folder,
  disk_full,
  read_only_disk,
  name_too_long,
  name_not_valid,
  in_use,
  device_error,
  file_of_the_run,  // an output that is another file of this run
  holds_no_line,    // an input that must hold a line is empty
};

struct FileFailure {
  FailureCause cause = FailureCause::unknown;
  long system_code = 0;      // the platform's own code, for an unknown cause
  std::size_t run_file = 0;  // file_of_the_run: its place among the files the open was to protect
};

// The reason line's text for a cause other than unknown and
// file_of_the_run, which name more than a fixed text: plain ASCII, no line end.
std::string_view cause_text(FailureCause cause);

}  // namespace dictprep
