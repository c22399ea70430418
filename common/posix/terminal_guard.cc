#include "terminal_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "cursor_state.h"

namespace dictprep::terminal_guard {

namespace {

// The signal handlers read this state, so it lives at file scope. The
// attributes are written once, before any handler is installed; the flags
// are only ever set to 0 or 1.
struct Keyboard {
  termios found;  // as the run found the terminal
  termios raw;
  volatile sig_atomic_t checked = 0;
  volatile sig_atomic_t is_terminal = 0;
  volatile sig_atomic_t wanted = 0;   // raw mode is in force, or is to be taken up on resume
  volatile sig_atomic_t applied = 0;  // the terminal may hold the raw attributes now
};
Keyboard keyboard;

bool installed = false;

termios raw_attributes(termios attributes) {
  // Enter stays 13, and no byte is dropped, stripped or translated.
  attributes.c_iflag &= ~tcflag_t{ICRNL | INLCR | IGNCR | ISTRIP};
  // ISIG stays on: Ctrl-C and Ctrl-\ still raise their signals.
  attributes.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | IEXTEN};
  attributes.c_cc[VMIN] = 1;
  attributes.c_cc[VTIME] = 0;
  return attributes;
}

// Puts the found attributes back; raw mode stays wanted for a resume.
void put_back_keyboard() {
  if (!keyboard.applied) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &keyboard.found);
  keyboard.applied = 0;
}

void take_up_keyboard() {
  if (!keyboard.wanted || keyboard.applied) return;
  // Marked first, so a signal arriving in between still puts it back.
  keyboard.applied = 1;
  // TCSANOW: keys typed ahead stay in the queue. In the background this
  // stops the process until it is in the foreground again.
  tcsetattr(STDIN_FILENO, TCSANOW, &keyboard.raw);
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

// Only async-signal-safe calls in the handlers.

extern "C" void on_ending_signal(int signal_number) {
  restore();
  signal(signal_number, SIG_DFL);
  // Delivered when the handler returns, so the caller sees the same signal.
  raise(signal_number);
}

extern "C" void on_stop_signal(int) {
  int saved_errno = errno;
  put_back_keyboard();
  cursor_state::show();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  set_handler(SIGTSTP, on_stop_signal);
  take_up_keyboard();
  cursor_state::hide_again();
  errno = saved_errno;
}

void catch_signal(int signal_number, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal_number, nullptr, &found) != 0) return;
  // A signal the caller ignores (nohup, a background job) stays ignored.
  if (found.sa_handler == SIG_IGN) return;
  set_handler(signal_number, handler);
}

}  // namespace

void install() {
  if (installed) return;
  installed = true;
  // The break keys, the ending signals, and two ends no one chooses: a
  // console pipe whose reader has gone, and an abort.
  for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGABRT}) {
    catch_signal(signal_number, on_ending_signal);
  }
  catch_signal(SIGTSTP, on_stop_signal);
}

void enter_raw_keyboard() {
  if (!keyboard.checked) {
    keyboard.checked = 1;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &keyboard.found) != 0) return;
    keyboard.raw = raw_attributes(keyboard.found);
    keyboard.is_terminal = 1;
    install();
  }
  if (!keyboard.is_terminal) return;
  keyboard.wanted = 1;
  take_up_keyboard();
}

void leave_raw_keyboard() {
  keyboard.wanted = 0;
  put_back_keyboard();
}

void restore() {
  leave_raw_keyboard();
  cursor_state::show();
}

}  // namespace dictprep::terminal_guard
