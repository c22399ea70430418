#pragma once

#include <cstddef>

#include "platform.h"

namespace dictprep {

// A file descriptor written whole; closed on destruction when `owned`.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdSink() override;
  bool write(const char* data, std::size_t size) override;
  bool close() override;
  FileFailure failure() const override { return failure_; }

 private:
  int fd_;
  bool owned_;
  FileFailure failure_;
};

// A file descriptor read to its end; closed on destruction.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  ~FdSource() override;
  long read(char* buffer, std::size_t size) override;
  FileFailure failure() const override { return failure_; }

 private:
  int fd_;
  FileFailure failure_;
};

}  // namespace dictprep
