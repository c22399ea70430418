/*
 * Moves raw bytes through Win32 handles. The two free functions make the system calls and leave
 * the reason of a failure in GetLastError(); the source and sink classes turn it at once into a
 * FileFailure they keep. A read is one call and may give less than asked, while a write goes on
 * until all bytes are out.
 */
#include "handle_io.h"

#include "windows_api.h"

#include <algorithm>

#include "error_failure.h"

namespace dictprep {

namespace {

// ReadFile and WriteFile count in DWORD; and a read result must fit a long.
constexpr std::size_t most_per_call = std::size_t{1} << 30;

}  // namespace

long read_handle(Win32Handle handle, char* buffer, std::size_t size) {
  DWORD got = 0;
  DWORD wanted = static_cast<DWORD>(std::min(size, most_per_call));
  if (ReadFile(handle, buffer, wanted, &got, nullptr)) return static_cast<long>(got);
  DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  SetLastError(error);
  return -1;
}

bool write_handle(Win32Handle handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD done = 0;
    DWORD chunk = static_cast<DWORD>(std::min(size, most_per_call));
    if (!WriteFile(handle, data, chunk, &done, nullptr)) return false;
    // Success with nothing taken would repeat forever, so it ends as a failure with a code of its
    // own, which error_failure maps to device_error.
    if (done == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += done;
    size -= done;
  }
  return true;
}

HandleSource::~HandleSource() { CloseHandle(handle_); }

long HandleSource::read(char* buffer, std::size_t size) {
  long got = read_handle(handle_, buffer, size);
  if (got < 0) failure_ = error_failure(GetLastError());
  return got;
}

HandleSink::~HandleSink() {
  if (owned_ && handle_ != nullptr) CloseHandle(handle_);
}

bool HandleSink::write(const char* data, std::size_t size) {
  if (write_handle(handle_, data, size)) return true;
  failure_ = error_failure(GetLastError());
  return false;
}

bool HandleSink::close() {
  if (!owned_ || handle_ == nullptr) return true;
  BOOL closed = CloseHandle(handle_);
  if (!closed) failure_ = error_failure(GetLastError());
  // Cleared even after a failed close, so the destructor doesn't close the handle again.
  handle_ = nullptr;
  return closed != FALSE;
}

}  // namespace dictprep
