#pragma once

namespace dictprep {

// Leaves the user's terminal as it was found, however the run ends: the
// normal end, a failure end, a break key, SIGTERM, SIGHUP, or a suspend
// (restored while stopped, taken up again on resume).
//
// Two things can need undoing: the keyboard's raw mode on standard input,
// and a hidden cursor on a console terminal (cursor_state). Both are kept
// in state the signal handlers may read.
namespace terminal_guard {

// Installs the handlers once; safe to call again.
void install();

// Raw mode on standard input (a terminal): no echo, no line editing, Enter
// as 13, one byte per read; the break keys still raise their signals.
// Nothing when standard input is not a terminal.
void enter_raw_keyboard();
void leave_raw_keyboard();

// Undoes whatever is in force; safe in a signal handler and to call twice.
void restore();

}  // namespace terminal_guard
}  // namespace dictprep
