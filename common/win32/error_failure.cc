/*
 * Turns a Windows error number into the program's own failure cause and keeps the number beside
 * it. The number alone decides, with two exceptions: a name not found depends on whether the file
 * was being created, and a refused access looks the name up on disk. `error` comes in as a value,
 * so that lookup can't disturb it.
 */
#include "error_failure.h"

#include "windows_api.h"

namespace dictprep {

namespace {

bool is_folder(const std::wstring& name) {
  // An empty name, the default, isn't looked up. INVALID_FILE_ATTRIBUTES has every bit set, the
  // directory bit too, so it must be ruled out first.
  DWORD attributes = name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

FileFailure error_failure(unsigned long error, const std::wstring& name, bool creating) {
  auto because = [&](FailureCause cause) {
    return FileFailure{.cause = cause, .system_code = static_cast<long>(error)};
  };
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return because(creating ? FailureCause::no_such_folder : FailureCause::no_such_file);
    case ERROR_DIRECTORY: return because(FailureCause::no_such_folder);
    case ERROR_ACCESS_DENIED:
      return because(is_folder(name) ? FailureCause::is_a_folder : FailureCause::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return because(FailureCause::disk_full);
    case ERROR_WRITE_PROTECT: return because(FailureCause::read_only_disk);
    case ERROR_FILENAME_EXCED_RANGE: return because(FailureCause::name_too_long);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return because(FailureCause::name_not_valid);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return because(FailureCause::in_use);
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return because(FailureCause::device_error);
    default: return because(FailureCause::unknown);
  }
}

}  // namespace dictprep
