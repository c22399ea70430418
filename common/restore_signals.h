#pragma once

namespace dictprep {

// The signals that end a run from outside (the break keys, SIGTERM, SIGHUP)
// first leave the terminal as it was found, then end the process as they
// would have. Only signals still at their default action are taken, so an
// ignored SIGHUP (nohup) stays ignored.
void restore_terminal_on_signals();

}  // namespace dictprep
