// run_measured <result-file> <program> [args...]
// Runs the program with this process's standard streams and writes
// "<wall seconds> <peak resident KiB> <exit status>" to result-file. A small
// launcher, so that the peak it reports is the program's own and not that of
// a large parent it was forked from.

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: run_measured result-file program [args...]\n", stderr);
    return 2;
  }
  timespec start{}, stop{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  clock_gettime(CLOCK_MONOTONIC, &stop);
  double seconds = static_cast<double>(stop.tv_sec - start.tv_sec) +
                   static_cast<double>(stop.tv_nsec - start.tv_nsec) / 1e9;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr) return 1;
  std::fprintf(result, "%.6f %ld %d\n", seconds, usage.ru_maxrss, code);
  return std::fclose(result) == 0 ? 0 : 1;
}
