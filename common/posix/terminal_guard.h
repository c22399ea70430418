#pragma once

namespace dictprep {

// Leaves the user's terminal as it was found, however the run ends: the
// normal end, a failure end, a break key, SIGTERM, SIGHUP, or a suspend
// (restored while stopped, taken up again on resume).
//
// Two things can need undoing: the keyboard's raw mode on standard input,
// and a hidden cursor on a console terminal. Both are recorded here in
// state the signal handlers may read.
namespace terminal_guard {

// Installs the handlers once; safe to call again.
void install();

// Raw mode on standard input (a terminal): no echo, no line editing, Enter
// as 13, one byte per read; the break keys still raise their signals.
// Returns false when standard input is not a terminal.
bool enter_raw_keyboard();
void leave_raw_keyboard();

// The console terminal on `fd` now has a hidden (true) or shown cursor.
void set_cursor_hidden(int fd, bool hidden);

// Undoes whatever is in force; safe in a signal handler and to call twice.
void restore();

}  // namespace terminal_guard
}  // namespace dictprep
