#pragma once

#include <memory>
#include <string>

#include "platform.h"

namespace dictprep {

// The real files, console and keyboard of the process. A console stream on
// a terminal is rendered for it; the terminal is left as it was found when
// the platform ends.
class PosixPlatform : public Platform {
 public:
  PosixPlatform();
  // Leaves the terminal as the run found it.
  ~PosixPlatform() override;
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  OpenedInput open_input(const FileName& name) override;
  OpenedOutput open_output(const FileName& name, std::span<const FileId> protect) override;

  ByteSink& standard_output() override { return *out_; }
  ByteSink& standard_error() override { return *err_; }
  bool standard_output_is_device() override { return out_is_device_; }
  bool standard_error_is_device() override { return err_is_device_; }

  int read_key() override;

 private:
  std::unique_ptr<ByteSink> out_;
  std::unique_ptr<ByteSink> err_;
  bool out_is_device_ = false;
  bool err_is_device_ = false;
  bool keyboard_ended_ = false;
};

}  // namespace dictprep
