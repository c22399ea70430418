#pragma once

#include <string_view>

#include "win32_handle.h"

namespace dictprep {

// The few calls a console sink makes on a console screen; tests put a
// recording one in place of the real console.
class ConsoleScreen {
 public:
  virtual ~ConsoleScreen() = default;
  // One write of UTF-16 text; false on failure.
  virtual bool write(std::u16string_view text) = 0;
  virtual void cursor_up() = 0;
  virtual void set_cursor_visible(bool visible) = 0;
  // The screen takes VT escapes inside its text: a print is then one write,
  // its cursor moves included.
  virtual bool takes_escapes() const { return false; }
};

// The console screen buffer behind a standard stream. Its VT processing is
// switched on where the console takes it; the console guard switches it
// back at the end of the run.
class Win32ConsoleScreen : public ConsoleScreen {
 public:
  explicit Win32ConsoleScreen(Win32Handle screen);
  bool write(std::u16string_view text) override;
  // The reverse index: up one line, in the same column; nothing at the top.
  void cursor_up() override;
  void set_cursor_visible(bool visible) override;
  bool takes_escapes() const override { return takes_escapes_; }

 private:
  Win32Handle screen_;
  bool takes_escapes_ = false;
};

}  // namespace dictprep
