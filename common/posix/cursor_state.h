#pragma once

namespace dictprep::cursor_state {

// Whether the cursor of the console terminal on `fd` (1 or 2) is hidden, kept
// where a signal handler may read it, so that no run leaves it hidden.

void set_hidden(int fd, bool hidden);

// Shows the cursor on every terminal where it is hidden. Safe in a signal
// handler and to call twice.
void show();

// Hides it again where show() showed it: on resume after a stop.
void hide_again();

}  // namespace dictprep::cursor_state
