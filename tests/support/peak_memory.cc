// peak_memory PROGRAM ARGS...: runs PROGRAM with ARGS (PROGRAM is also its
// word 0) and writes its peak resident memory in KiB, in decimal, to file
// descriptor 3; ends as PROGRAM ended. A child's peak counts the pages it
// shares with the process that forked it, so a large test process would
// count in its programs' peaks: this small process forks them instead.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
constexpr int report_fd = 3;
}

int main(int argc, char** argv) {
  if (argc < 2) return 125;
  pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) {
    close(report_fd);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 125;
  }
  char digits[32];
  int size = std::snprintf(digits, sizeof digits, "%ld", usage.ru_maxrss);
  if (size > 0 && write(report_fd, digits, static_cast<std::size_t>(size)) < 0) return 125;
  close(report_fd);
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
