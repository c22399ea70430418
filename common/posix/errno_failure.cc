/*
 * Sorts an errno value into the program's own failure causes and keeps the number beside the
 * cause, so a value the switch does not know can still be told apart.
 */
#include "errno_failure.h"

#include <cerrno>

namespace dictprep {

FileFailure errno_failure(int error, bool creating) {
  auto because = [&](FailureCause cause) { return FileFailure{.cause = cause, .system_code = error}; };
  switch (error) {
    case ENOENT: return because(creating ? FailureCause::no_such_folder : FailureCause::no_such_file);
    // A part of the path used as a folder is something else, as in a.txt/b where a.txt is a file.
    case ENOTDIR: return because(FailureCause::no_such_folder);
    case EACCES:
    case EPERM: return because(FailureCause::permission_denied);
    case EISDIR: return because(FailureCause::is_a_folder);
    case ENOSPC:
    case EDQUOT: return because(FailureCause::disk_full);
    case EROFS: return because(FailureCause::read_only_disk);
    case ENAMETOOLONG: return because(FailureCause::name_too_long);
    case ETXTBSY:
    case EBUSY: return because(FailureCause::in_use);
    case EIO: return because(FailureCause::device_error);
    default: return because(FailureCause::unknown);
  }
}

}  // namespace dictprep
