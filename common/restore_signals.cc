#include "restore_signals.h"

#include <csignal>
#include <initializer_list>

#include "terminal_guard.h"

namespace dictprep {

namespace {

void restore_and_end(int signal_number) {
  terminal_guard::restore();
  // The action is back at its default (SA_RESETHAND): raised again, the
  // signal ends the process once this handler returns.
  std::raise(signal_number);
}

}  // namespace

void restore_terminal_on_signals() {
  for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = restore_and_end;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace dictprep
