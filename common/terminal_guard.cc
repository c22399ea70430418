#include "terminal_guard.h"

#include "cursor_state.h"

// Filled in with the keyboard's raw mode and the console's cursor state.

namespace dictprep::terminal_guard {

void install() {}
bool enter_raw_keyboard() { return false; }
void leave_raw_keyboard() {}
void set_cursor_hidden(int fd, bool hidden) { cursor_state::set_hidden(fd, hidden); }
void restore() { cursor_state::show(); }

}  // namespace dictprep::terminal_guard
