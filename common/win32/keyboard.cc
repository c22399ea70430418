#include "keyboard.h"

#include "console_guard.h"
#include "handle_io.h"

namespace dictprep {

namespace {

// The system keeps Ctrl-C and Ctrl-Break (processed input); the keys come
// as key events, not as the escape sequences of a terminal.
DWORD keyboard_mode(DWORD found) {
  return (found | ENABLE_PROCESSED_INPUT) & ~DWORD{ENABLE_VIRTUAL_TERMINAL_INPUT};
}

}  // namespace

int Keyboard::read_key() {
  if (ended_) return -1;
  if (!checked_) {
    checked_ = true;
    DWORD found = 0;
    if (input_ != nullptr && input_ != INVALID_HANDLE_VALUE && GetConsoleMode(input_, &found)) {
      is_console_ = true;
      // Stays so from the first key to the end of the run.
      console_guard::Lock lock;
      if (keyboard_mode(found) != found && SetConsoleMode(input_, keyboard_mode(found))) {
        console_guard::note_input_mode(input_, found);
      }
    }
  }
  if (!is_console_) {
    char byte;
    if (read_handle(input_, &byte, 1) == 1) return static_cast<unsigned char>(byte);
    ended_ = true;
    return -1;
  }
  while (taken_ == pending_.size()) {
    if (!next_key_event()) {
      ended_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(pending_[taken_++]);
}

bool Keyboard::next_key_event() {
  INPUT_RECORD record;
  DWORD got = 0;
  if (!ReadConsoleInputW(input_, &record, 1, &got) || got != 1) return false;
  pending_.clear();
  taken_ = 0;
  if (record.EventType == KEY_EVENT) pending_ = key_bytes_.of(record.Event.KeyEvent);
  return true;
}

}  // namespace dictprep
