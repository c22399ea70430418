#include "win32_platform.h"

#include "windows_api.h"

#include <algorithm>

#include "console_guard.h"
#include "console_sink.h"
#include "error_failure.h"
#include "handle_io.h"

namespace dictprep {

namespace {

// Shared, so that another open of the same file (PAIRUP's two inputs, or
// the check of an output against the inputs) is not refused by the system.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool is_missing(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }

// Only a file on a disk has an identity; devices (NUL, CON) and pipes never
// collide with another file of the run.
bool identity_of(HANDLE handle, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) return false;
  id.volume = info.dwVolumeSerialNumber;
  id.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return true;
}

}  // namespace

Win32Platform::Win32Platform(CommandLine& command_line)
    : command_line_(command_line),
      out_(console_stream(STD_OUTPUT_HANDLE)),
      err_(console_stream(STD_ERROR_HANDLE)),
      keyboard_(GetStdHandle(STD_INPUT_HANDLE)) {
  console_guard::install();
}

Win32Platform::~Win32Platform() {
  // An escape start still held back goes out before the cursor is shown.
  out_.sink.reset();
  err_.sink.reset();
  console_guard::Lock lock;
  console_guard::restore();
}

Win32Platform::Stream Win32Platform::console_stream(unsigned long which) {
  // Before a screen's mode is changed, so that a break key puts it back.
  console_guard::install();
  Stream stream;
  HANDLE handle = GetStdHandle(which);
  DWORD type = is_missing(handle) ? FILE_TYPE_UNKNOWN : GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && (is_missing(handle) || GetLastError() == ERROR_INVALID_HANDLE)) {
    // Started without it: what would be shown is dropped, as on the null device.
    stream.sink = std::make_unique<NoStreamSink>();
    stream.is_device = true;
    return stream;
  }
  stream.is_device = type == FILE_TYPE_CHAR;
  DWORD mode;
  if (stream.is_device && GetConsoleMode(handle, &mode)) {
    stream.screen = std::make_unique<Win32ConsoleScreen>(handle);
    stream.sink = std::make_unique<ConsoleSink>(*stream.screen, &command_line_);
  } else {
    stream.sink = std::make_unique<HandleSink>(handle, false);
  }
  return stream;
}

OpenedInput Win32Platform::open_input(const FileName& name) {
  OpenedInput opened;
  std::wstring typed = command_line_.typed(name);
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  HANDLE handle = CreateFileW(typed.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    opened.failure = error_failure(GetLastError(), typed);
    return opened;
  }
  opened.has_id = identity_of(handle, opened.id);
  opened.source = std::make_unique<HandleSource>(handle);
  return opened;
}

OpenedOutput Win32Platform::open_output(const FileName& name, std::span<const FileId> protect) {
  OpenedOutput opened;
  std::wstring typed = command_line_.typed(name);
  // Opened without cutting it, so a file that turns out to be an input of
  // the run can be given back untouched.
  HANDLE handle = CreateFileW(typed.c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    opened.failure = error_failure(GetLastError(), typed, true);
    return opened;
  }
  FileId id;
  if (identity_of(handle, id)) {
    auto protected_file = std::find(protect.begin(), protect.end(), id);
    if (protected_file != protect.end()) {
      opened.failure = {.cause = FailureCause::file_of_the_run,
                        .run_file = static_cast<std::size_t>(protected_file - protect.begin())};
      CloseHandle(handle);
      return opened;
    }
    if (!SetEndOfFile(handle)) {
      opened.failure = error_failure(GetLastError(), typed);
      CloseHandle(handle);
      return opened;
    }
    opened.has_id = true;
    opened.id = id;
  }
  opened.sink = std::make_unique<HandleSink>(handle, true);
  return opened;
}

}  // namespace dictprep
