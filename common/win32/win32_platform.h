#pragma once

#include <memory>
#include <string>

#include "command_line.h"
#include "console_screen.h"
#include "keyboard.h"
#include "platform.h"

namespace dictprep {

// The real files, console and keyboard of the process. Files are opened by
// the names as the user typed them; a console stream on a real console is
// shown through the console's own calls, anything else gets the exact bytes.
// The console is left as it was found when the platform ends.
class Win32Platform : public Platform {
 public:
  explicit Win32Platform(CommandLine& command_line);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  OpenedInput open_input(const FileName& name) override;
  OpenedOutput open_output(const FileName& name, std::span<const FileId> protect) override;

  ByteSink& standard_output() override { return *out_.sink; }
  ByteSink& standard_error() override { return *err_.sink; }
  bool standard_output_is_device() override { return out_.is_device; }
  bool standard_error_is_device() override { return err_.is_device; }

  int read_key() override { return keyboard_.read_key(); }

 private:
  struct Stream {
    std::unique_ptr<ConsoleScreen> screen;  // on a real console only
    std::unique_ptr<ByteSink> sink;
    bool is_device = false;
  };
  Stream console_stream(unsigned long which);

  CommandLine& command_line_;
  Stream out_;
  Stream err_;
  Keyboard keyboard_;
};

}  // namespace dictprep
