/*
 * Sorts a key event by its character. An event without one is looked up in the table of special
 * keys, a high surrogate is kept for the next call, and other characters go through
 * to_code_page_932; the bytes are then repeated. One KeyBytes has to see the events in order,
 * because a surrogate pair is spread over two calls.
 */
#include "key_bytes.h"

#include <string_view>

#include "code_page_932.h"

namespace dictprep {

namespace {

// A key without a character, and its codes: plain, with Shift, with Ctrl,
// with Alt.
struct SpecialKey {
  WORD virtual_key;
  unsigned char codes[4];
};

constexpr SpecialKey special_keys[] = {
    {VK_F1, {0x3B, 0x54, 0x5E, 0x68}},  {VK_F2, {0x3C, 0x55, 0x5F, 0x69}},
    {VK_F3, {0x3D, 0x56, 0x60, 0x6A}},  {VK_F4, {0x3E, 0x57, 0x61, 0x6B}},
    {VK_F5, {0x3F, 0x58, 0x62, 0x6C}},  {VK_F6, {0x40, 0x59, 0x63, 0x6D}},
    {VK_F7, {0x41, 0x5A, 0x64, 0x6E}},  {VK_F8, {0x42, 0x5B, 0x65, 0x6F}},
    {VK_F9, {0x43, 0x5C, 0x66, 0x70}},  {VK_F10, {0x44, 0x5D, 0x67, 0x71}},
    {VK_F11, {0x85, 0x87, 0x89, 0x8B}}, {VK_F12, {0x86, 0x88, 0x8A, 0x8C}},
    {VK_HOME, {0x47, 0x47, 0x77, 0x97}}, {VK_UP, {0x48, 0x48, 0x8D, 0x98}},
    {VK_PRIOR, {0x49, 0x49, 0x86, 0x99}}, {VK_LEFT, {0x4B, 0x4B, 0x73, 0x9B}},
    {VK_RIGHT, {0x4D, 0x4D, 0x74, 0x9D}}, {VK_END, {0x4F, 0x4F, 0x75, 0x9F}},
    {VK_DOWN, {0x50, 0x50, 0x91, 0xA0}}, {VK_NEXT, {0x51, 0x51, 0x76, 0xA1}},
    {VK_INSERT, {0x52, 0x52, 0x92, 0xA2}}, {VK_DELETE, {0x53, 0x53, 0x93, 0xA3}},
};

std::string special_key(const KEY_EVENT_RECORD& key) {
  for (const SpecialKey& special : special_keys) {
    if (special.virtual_key != key.wVirtualKeyCode) continue;
    DWORD state = key.dwControlKeyState;
    // Alt goes before Ctrl and Ctrl before Shift when several are held: F1 with Ctrl and Shift
    // takes column 2, 0x5E.
    int column = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)     ? 3
                 : state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED) ? 2
                 : state & SHIFT_PRESSED                            ? 1
                                                                    : 0;
    // The grey cursor keys and the keypad share their virtual key codes, and ENHANCED_KEY tells
    // them apart. F11 and F12 get E0 whatever that flag says.
    bool grey = (state & ENHANCED_KEY) != 0 || key.wVirtualKeyCode == VK_F11 || key.wVirtualKeyCode == VK_F12;
    // The braces make a string of exactly two characters, so a leading 00 is kept and does not end
    // it.
    return {static_cast<char>(grey ? 0xE0 : 0x00), static_cast<char>(special.codes[column])};
  }
  return {};
}

bool is_high_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string KeyBytes::of(const KEY_EVENT_RECORD& key) {
  wchar_t unit = key.uChar.UnicodeChar;
  // A character made with Alt and the keypad comes when Alt is let go.
  bool composed = !key.bKeyDown && key.wVirtualKeyCode == VK_MENU && unit != 0;
  if (!key.bKeyDown && !composed) return {};
  std::string once;
  if (unit == 0) {
    once = special_key(key);
  } else if (is_high_surrogate(unit)) {
    high_surrogate_ = unit;
    return {};
  } else {
    wchar_t pair[2] = {high_surrogate_, unit};
    bool paired = high_surrogate_ != 0 && is_low_surrogate(unit);
    // A low surrogate with no first half waiting is converted alone and becomes "?".
    once = to_code_page_932(paired ? std::wstring_view(pair, 2) : std::wstring_view(&unit, 1));
  }
  // A waiting half serves just the next event that gets this far. Ordinary key releases return
  // earlier and leave it, so a release between the two halves does not split the pair.
  high_surrogate_ = 0;
  std::string bytes;
  // A repeat count of 0 still gives the key once, and a character composed with Alt comes once
  // whatever the count.
  WORD times = composed || key.wRepeatCount == 0 ? 1 : key.wRepeatCount;
  for (WORD k = 0; k < times; ++k) bytes += once;
  return bytes;
}

}  // namespace dictprep
