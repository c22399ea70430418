#include "cursor_state.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

namespace dictprep::cursor_state {

namespace {

// What each of the console streams 1 and 2 last did with the cursor.
enum State : int { visible, invisible, shown_until_resume };

// At file scope because a signal handler has no other way to reach it.
volatile std::sig_atomic_t states[3] = {visible, visible, visible};

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

void turn(State from, State to, std::string_view escape) {
  int saved_errno = errno;
  for (int fd = 1; fd <= 2; ++fd) {
    if (states[fd] != from) continue;
    write_all(fd, escape);
    states[fd] = to;
  }
  errno = saved_errno;
}

}  // namespace

void set_hidden(int fd, bool hidden) {
  if (fd == 1 || fd == 2) states[fd] = hidden ? invisible : visible;
}

void show() { turn(invisible, shown_until_resume, "\x1B[?25h"); }

void hide_again() { turn(shown_until_resume, invisible, "\x1B[?25l"); }

}  // namespace dictprep::cursor_state
