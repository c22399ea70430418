/*
 * Feeds KeyBytes hand-made key events and compares the bytes it returns, with no console needed.
 * The table test gives each case a fresh object, so that no half character carries over; the last
 * test keeps one object over three events, because the state between calls is what it checks.
 */
#include "key_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

// The parts of an event that KeyBytes reads. The defaults describe a single press without
// modifiers, so a case names just what sets it apart.
struct Key {
  WORD virtual_key = 0;
  wchar_t character = 0;
  DWORD state = 0;
  bool down = true;
  WORD repeat = 1;
};

KEY_EVENT_RECORD event(const Key& key) {
  // The braces zero the whole record, including the scan code, which is not set below.
  KEY_EVENT_RECORD record{};
  record.bKeyDown = key.down ? TRUE : FALSE;
  record.wRepeatCount = key.repeat;
  record.wVirtualKeyCode = key.virtual_key;
  record.uChar.UnicodeChar = key.character;
  record.dwControlKeyState = key.state;
  return record;
}

// A character decides before the virtual key does: the kanji passes with VK_PROCESSKEY and the
// katakana with no key code at all. On release the key code matters again, as Y gives nothing and
// VK_MENU gives its "@".
TEST(KeyBytes, EachKeyGivesTheBytesADosProgramGot) {
  struct Case {
    const char* name;
    Key key;
    // Where the first byte is 00 the cases pass a length of 2, since a plain literal would end at
    // that byte and leave an empty string.
    std::string bytes;
  };
  // The case "ctrl grey right" shows both choices at once: Ctrl picks the third code of VK_RIGHT,
  // 0x74, and ENHANCED_KEY puts E0 before it.
  const Case cases[] = {
      {.name = "enter", .key = {.virtual_key = VK_RETURN, .character = L'\r'}, .bytes = "\r"},
      {.name = "keypad enter",
       .key = {.virtual_key = VK_RETURN, .character = L'\r', .state = ENHANCED_KEY},
       .bytes = "\r"},
      {.name = "space", .key = {.virtual_key = VK_SPACE, .character = L' '}, .bytes = " "},
      {.name = "letter", .key = {.virtual_key = 'Y', .character = L'y'}, .bytes = "y"},
      {.name = "ctrl letter", .key = {.virtual_key = 'A', .character = 1, .state = LEFT_CTRL_PRESSED}, .bytes = "\x01"},
      {.name = "escape", .key = {.virtual_key = VK_ESCAPE, .character = 27}, .bytes = "\x1B"},
      {.name = "half-width katakana", .key = {.character = L'\uFF76'}, .bytes = "\xB6"},
      {.name = "kanji from the input method",
       .key = {.virtual_key = VK_PROCESSKEY, .character = L'\u65E5'},
       .bytes = "\x93\xFA"},
      {.name = "character outside the code page", .key = {.character = L'\u00E4'}, .bytes = "?"},
      {.name = "held key", .key = {.virtual_key = 'Y', .character = L'y', .repeat = 3}, .bytes = "yyy"},
      {.name = "F1", .key = {.virtual_key = VK_F1}, .bytes = std::string("\x00\x3B", 2)},
      {.name = "shift F1", .key = {.virtual_key = VK_F1, .state = SHIFT_PRESSED}, .bytes = std::string("\x00\x54", 2)},
      {.name = "F10 with Alt",
       .key = {.virtual_key = VK_F10, .state = LEFT_ALT_PRESSED},
       .bytes = std::string("\x00\x71", 2)},
      {.name = "F12", .key = {.virtual_key = VK_F12}, .bytes = "\xE0\x86"},
      {.name = "grey up", .key = {.virtual_key = VK_UP, .state = ENHANCED_KEY}, .bytes = "\xE0\x48"},
      {.name = "keypad up", .key = {.virtual_key = VK_UP}, .bytes = std::string("\x00\x48", 2)},
      {.name = "ctrl grey right",
       .key = {.virtual_key = VK_RIGHT, .state = ENHANCED_KEY | RIGHT_CTRL_PRESSED},
       .bytes = "\xE0\x74"},
      {.name = "grey delete", .key = {.virtual_key = VK_DELETE, .state = ENHANCED_KEY}, .bytes = "\xE0\x53"},
      {.name = "shift alone", .key = {.virtual_key = VK_SHIFT, .state = SHIFT_PRESSED}, .bytes = ""},
      {.name = "released", .key = {.virtual_key = 'Y', .character = L'y', .down = false}, .bytes = ""},
      {.name = "alt and the keypad, at the release of alt",
       .key = {.virtual_key = VK_MENU, .character = L'@', .down = false},
       .bytes = "@"},
  };
  for (const Case& c : cases) {
    KeyBytes keys;
    EXPECT_BYTES(c.bytes, keys.of(event(c.key))) << c.name;
  }
}

TEST(KeyBytes, ACharacterOfTwoUnitsIsOneQuestionMark) {
  KeyBytes keys;
  // The high surrogate is stored and gives nothing yet; a "?" here would make two for one
  // character.
  EXPECT_BYTES("", keys.of(event({.character = L'\xD83D'})));
  // D83D and DE00 together are U+1F600, which code page 932 does not hold, so the pair gives a
  // single "?".
  EXPECT_BYTES("?", keys.of(event({.character = L'\xDE00'})));
  // The pair has been used up, and the next key is read by itself.
  EXPECT_BYTES("y", keys.of(event({.character = L'y'})));
}

}  // namespace
}  // namespace dictprep
