#pragma once

#include <cstdint>

#include "win32_handle.h"

namespace dictprep {

// Leaves the user's console as it was found, however the run ends: the
// normal end, a failure end, Ctrl-C or Ctrl-Break, an abort. Three things can
// need undoing: the keyboard's input mode, the screens' output modes (VT
// processing switched on), and a cursor the run hid.
//
// The break keys are handled on a thread of their own, so every change to
// the console is made under the guard's lock, and the handler ends the
// process holding it: no print comes after the console is put back.
namespace console_guard {

// What Windows programs end with on Ctrl-C and Ctrl-Break (STATUS_CONTROL_C_EXIT).
inline constexpr std::uint32_t break_status = 0xC000013A;

// Installs the break and abort handlers once; safe to call again.
void install();

class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// The cursor of `screen` is now hidden (true) or shown by the run.
void note_cursor(Win32Handle screen, bool hidden);

// The keyboard's input mode has been changed from `found`.
void note_input_mode(Win32Handle input, std::uint32_t found);

// The output mode of `screen` is about to be changed from `found`.
void note_output_mode(Win32Handle screen, std::uint32_t found);

// Shows every cursor the run hid and puts the output and input modes back;
// safe to call twice. The caller holds the lock.
void restore();

}  // namespace console_guard
}  // namespace dictprep
