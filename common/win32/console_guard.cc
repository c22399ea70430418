#include "console_guard.h"

#include "windows_api.h"

#include <csignal>

namespace dictprep::console_guard {

namespace {

// At file scope because the handlers have no other way to reach it; only
// touched under the lock.
struct Cursor {
  HANDLE screen = nullptr;
  bool hidden = false;
};
struct Mode {
  HANDLE handle = nullptr;
  DWORD found = 0;
};
struct State {
  SRWLOCK lock = SRWLOCK_INIT;
  Cursor cursors[2];  // standard output's and standard error's screens
  Mode output_modes[2];
  HANDLE input = nullptr;
  DWORD found_input_mode = 0;
  bool installed = false;
};
State state;

void show_cursors() {
  for (Cursor& cursor : state.cursors) {
    if (cursor.screen == nullptr || !cursor.hidden) continue;
    CONSOLE_CURSOR_INFO info;
    if (GetConsoleCursorInfo(cursor.screen, &info)) {
      info.bVisible = TRUE;
      SetConsoleCursorInfo(cursor.screen, &info);
    }
    cursor.hidden = false;
  }
}

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // the system's own handling
  AcquireSRWLockExclusive(&state.lock);
  restore();
  // Ends at once, as the system's own handling would: no other thread runs
  // on, and nothing of the run is written out after the break.
  TerminateProcess(GetCurrentProcess(), break_status);
  return TRUE;
}

extern "C" void on_abort(int) {
  // The lock may be held by the thread that aborts: the console is put back
  // without it: nothing else runs after an abort.
  restore();
}

}  // namespace

void install() {
  Lock lock;
  if (state.installed) return;
  state.installed = true;
  SetConsoleCtrlHandler(on_console_event, TRUE);
  std::signal(SIGABRT, on_abort);
}

Lock::Lock() { AcquireSRWLockExclusive(&state.lock); }
Lock::~Lock() { ReleaseSRWLockExclusive(&state.lock); }

void note_cursor(Win32Handle screen, bool hidden) {
  for (Cursor& cursor : state.cursors) {
    if (cursor.screen == screen || cursor.screen == nullptr) {
      cursor.screen = screen;
      cursor.hidden = hidden;
      return;
    }
  }
}

void note_input_mode(Win32Handle input, std::uint32_t found) {
  if (state.input != nullptr) return;
  state.input = input;
  state.found_input_mode = found;
}

void note_output_mode(Win32Handle screen, std::uint32_t found) {
  for (Mode& mode : state.output_modes) {
    if (mode.handle == screen) return;  // the first mode found is the user's
    if (mode.handle == nullptr) {
      mode = {screen, found};
      return;
    }
  }
}

void restore() {
  show_cursors();
  // The last first: where both streams share a screen, the one noted first holds the user's mode.
  for (int k = 1; k >= 0; --k) {
    Mode& mode = state.output_modes[k];
    if (mode.handle == nullptr) continue;
    SetConsoleMode(mode.handle, mode.found);
    mode.handle = nullptr;
  }
  if (state.input != nullptr) {
    SetConsoleMode(state.input, state.found_input_mode);
    state.input = nullptr;
  }
}

}  // namespace dictprep::console_guard
