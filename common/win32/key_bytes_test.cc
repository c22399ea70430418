#include "key_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

struct Key {
  WORD virtual_key = 0;
  wchar_t character = 0;
  DWORD state = 0;
  bool down = true;
  WORD repeat = 1;
};

KEY_EVENT_RECORD event(const Key& key) {
  KEY_EVENT_RECORD record{};
  record.bKeyDown = key.down ? TRUE : FALSE;
  record.wRepeatCount = key.repeat;
  record.wVirtualKeyCode = key.virtual_key;
  record.uChar.UnicodeChar = key.character;
  record.dwControlKeyState = key.state;
  return record;
}

TEST(KeyBytes, EachKeyGivesTheBytesADosProgramGot) {
  struct Case {
    const char* name;
    Key key;
    std::string bytes;
  };
  const Case cases[] = {
      {"enter", {.virtual_key = VK_RETURN, .character = L'\r'}, "\r"},
      {"keypad enter", {.virtual_key = VK_RETURN, .character = L'\r', .state = ENHANCED_KEY}, "\r"},
      {"space", {.virtual_key = VK_SPACE, .character = L' '}, " "},
      {"letter", {.virtual_key = 'Y', .character = L'y'}, "y"},
      {"ctrl letter", {.virtual_key = 'A', .character = 1, .state = LEFT_CTRL_PRESSED}, "\x01"},
      {"escape", {.virtual_key = VK_ESCAPE, .character = 27}, "\x1B"},
      {"half-width katakana", {.character = L'\uFF76'}, "\xB6"},
      {"kanji from the input method", {.virtual_key = VK_PROCESSKEY, .character = L'\u65E5'}, "\x93\xFA"},
      {"character outside the code page", {.character = L'\u00E4'}, "?"},
      {"held key", {.virtual_key = 'Y', .character = L'y', .repeat = 3}, "yyy"},
      {"F1", {.virtual_key = VK_F1}, std::string("\x00\x3B", 2)},
      {"shift F1", {.virtual_key = VK_F1, .state = SHIFT_PRESSED}, std::string("\x00\x54", 2)},
      {"F10 with Alt", {.virtual_key = VK_F10, .state = LEFT_ALT_PRESSED}, std::string("\x00\x71", 2)},
      {"F12", {.virtual_key = VK_F12}, "\xE0\x86"},
      {"grey up", {.virtual_key = VK_UP, .state = ENHANCED_KEY}, "\xE0\x48"},
      {"keypad up", {.virtual_key = VK_UP}, std::string("\x00\x48", 2)},
      {"ctrl grey right", {.virtual_key = VK_RIGHT, .state = ENHANCED_KEY | RIGHT_CTRL_PRESSED}, "\xE0\x74"},
      {"grey delete", {.virtual_key = VK_DELETE, .state = ENHANCED_KEY}, "\xE0\x53"},
      {"shift alone", {.virtual_key = VK_SHIFT, .state = SHIFT_PRESSED}, ""},
      {"released", {.virtual_key = 'Y', .character = L'y', .down = false}, ""},
      {"alt and the keypad, at the release of alt", {.virtual_key = VK_MENU, .character = L'@', .down = false},
       "@"},
  };
  for (const Case& c : cases) {
    KeyBytes keys;
    EXPECT_BYTES(c.bytes, keys.of(event(c.key))) << c.name;
  }
}

TEST(KeyBytes, ACharacterOfTwoUnitsIsOneQuestionMark) {
  KeyBytes keys;
  EXPECT_BYTES("", keys.of(event({.character = L'\xD83D'})));
  EXPECT_BYTES("?", keys.of(event({.character = L'\xDE00'})));
  EXPECT_BYTES("y", keys.of(event({.character = L'y'})));
}

}  // namespace
}  // namespace dictprep
