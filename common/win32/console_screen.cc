#include "console_screen.h"

#include "windows_api.h"

#include <algorithm>

#include "console_guard.h"

namespace dictprep {

Win32ConsoleScreen::Win32ConsoleScreen(Win32Handle screen) : screen_(screen) {
  DWORD found = 0;
  if (!GetConsoleMode(screen_, &found)) return;
  DWORD wanted = found | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  if (wanted == found) {
    takes_escapes_ = true;  // switched on already, by the user or the other stream
    return;
  }
  // Noted before it is switched, so that a break key in between still puts it back.
  console_guard::Lock lock;
  console_guard::note_output_mode(screen_, found);
  // A console that refuses it gets the cursor calls instead.
  takes_escapes_ = SetConsoleMode(screen_, wanted) != 0;
}

bool Win32ConsoleScreen::write(std::u16string_view text) {
  // WriteConsoleW takes a DWORD count; a print is one call unless it is
  // larger than that, or the console takes less.
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    DWORD done = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, DWORD{1} << 30));
    if (!WriteConsoleW(screen_, units, chunk, &done, nullptr) || done == 0) return false;
    units += done;
    left -= done;
  }
  return true;
}

void Win32ConsoleScreen::cursor_up() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen_, &info) || info.dwCursorPosition.Y == 0) return;
  COORD above = info.dwCursorPosition;
  --above.Y;
  SetConsoleCursorPosition(screen_, above);
}

void Win32ConsoleScreen::set_cursor_visible(bool visible) {
  CONSOLE_CURSOR_INFO info;
  if (!GetConsoleCursorInfo(screen_, &info)) return;
  // Noted before it is hidden, so that a break key in between still shows it.
  if (!visible) console_guard::note_cursor(screen_, true);
  info.bVisible = visible ? TRUE : FALSE;
  SetConsoleCursorInfo(screen_, &info);
  if (visible) console_guard::note_cursor(screen_, false);
}

}  // namespace dictprep
