#include "terminal_guard.h"

// Filled in with the keyboard's raw mode and the console's cursor state.

namespace dictprep::terminal_guard {

void install() {}
bool enter_raw_keyboard() { return false; }
void leave_raw_keyboard() {}
void set_cursor_hidden(int, bool) {}
void restore() {}

}  // namespace dictprep::terminal_guard
