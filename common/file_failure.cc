/*
 * Gives the fixed wording for the causes that need nothing filled in, and an empty text for the
 * other two.
 */
#include "file_failure.h"

namespace dictprep {

std::string_view cause_text(FailureCause cause) {
  switch (cause) {
    case FailureCause::no_such_file: return "no such file";
    case FailureCause::no_such_folder: return "no such folder";
    case FailureCause::permission_denied: return "permission denied";
    case FailureCause::is_a_folder: return "it is a folder";
    case FailureCause::disk_full: return "no space left on the disk";
    case FailureCause::read_only_disk: return "the disk is read-only";
    case FailureCause::name_too_long: return "the name is too long";
    case FailureCause::name_not_valid: return "the name is not valid";
    case FailureCause::in_use: return "the file is in use";
    case FailureCause::device_error: return "the device reported an error";
    case FailureCause::holds_no_line: return "it holds no line";
    // The empty text sends Frame::print_failure on to the system's code, or to saying that no
    // reason was given.
    case FailureCause::unknown:
    case FailureCause::file_of_the_run: break;
  }
  return "";
}

}  // namespace dictprep
