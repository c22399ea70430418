#pragma once

#include <string>

#include "platform.h"

namespace dictprep {

// A file descriptor the process owns; closed on destruction.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdSink() override;
  bool write(const char* data, std::size_t size) override;
  bool close() override;

 private:
  int fd_;
  bool owned_;
};

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  ~FdSource() override;
  long read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// The real files, console and keyboard of the process.
class PosixPlatform : public Platform {
 public:
  PosixPlatform();
  // Leaves the terminal as the run found it.
  ~PosixPlatform() override;

  OpenedInput open_input(const std::string& name) override;
  OpenedOutput open_output(const std::string& name, std::span<const FileId> protect) override;

  ByteSink& standard_output() override { return out_; }
  ByteSink& standard_error() override { return err_; }
  bool standard_output_is_device() override { return out_is_device_; }
  bool standard_error_is_device() override { return err_is_device_; }

  int read_key() override;

 private:
  FdSink out_{1, false};
  FdSink err_{2, false};
  bool out_is_device_;
  bool err_is_device_;
  bool keyboard_ended_ = false;
};

}  // namespace dictprep
