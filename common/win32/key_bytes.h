#pragma once

#include <string>

#include "windows_api.h"

namespace dictprep {

// What one key event of the console gives the programs, as a DOS program's
// keyboard did: a character as its code page 932 bytes (Enter 13, Space 32,
// a double-byte character two bytes), a cursor or function key as two bytes,
// E0 (the grey keys, F11, F12) or 00 (F1 to F10, the keypad) before its code,
// each as often as the key repeats. Empty for an event that gives nothing (a
// key released, Shift alone).
class KeyBytes {
 public:
  std::string of(const KEY_EVENT_RECORD& key);

 private:
  wchar_t high_surrogate_ = 0;  // the first half of a character beyond U+FFFF
};

}  // namespace dictprep
