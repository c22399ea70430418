#pragma once

#include <cstddef>

#include "platform.h"
#include "win32_handle.h"

namespace dictprep {

// Bytes to or from a file, pipe or device, exactly as they are: no text
// mode of the C runtime comes between (the programs' own text mode is theirs).
class HandleSource : public ByteSource {
 public:
  explicit HandleSource(Win32Handle handle) : handle_(handle) {}
  ~HandleSource() override;
  HandleSource(const HandleSource&) = delete;
  HandleSource& operator=(const HandleSource&) = delete;
  long read(char* buffer, std::size_t size) override;
  FileFailure failure() const override { return failure_; }

 private:
  Win32Handle handle_;
  FileFailure failure_;
};

class HandleSink : public ByteSink {
 public:
  // An owned handle is closed at close() or on destruction.
  HandleSink(Win32Handle handle, bool owned) : handle_(handle), owned_(owned) {}
  ~HandleSink() override;
  HandleSink(const HandleSink&) = delete;
  HandleSink& operator=(const HandleSink&) = delete;
  bool write(const char* data, std::size_t size) override;
  bool close() override;
  FileFailure failure() const override { return failure_; }

 private:
  Win32Handle handle_;
  bool owned_;
  FileFailure failure_;
};

// A standard stream the process was started without: it takes everything,
// as the null device would.
class NoStreamSink : public ByteSink {
 public:
  bool write(const char*, std::size_t) override { return true; }
};

// One read of at most `size` bytes: the number read, 0 at the end (also when
// a pipe's writer has gone), -1 on failure, GetLastError() telling why.
long read_handle(Win32Handle handle, char* buffer, std::size_t size);
// False on failure, GetLastError() telling why.
bool write_handle(Win32Handle handle, const char* data, std::size_t size);

}  // namespace dictprep
