// run_measured <result-file> <program> [args...]
// Runs the program with this process's standard streams and writes
// "<wall seconds> <peak resident KiB> <exit status> <user seconds>
// <system seconds> <write calls> <bytes written>" to result-file. A small
// launcher, so that the figures are the program's own and not those of a
// large parent it was forked from. The last two are the kernel's counts
// (/proc/<pid>/io, read while the finished child is still a zombie), -1
// where the system keeps none; they show that the mover writes as often and
// as much as the program it stands for.

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

struct WriteCounts {
  long calls = -1;
  long bytes = -1;
};

WriteCounts write_counts(pid_t child) {
  WriteCounts counts;
  std::FILE* io = std::fopen(("/proc/" + std::to_string(child) + "/io").c_str(), "r");
  if (io == nullptr) return counts;
  char name[32];
  long value = 0;
  while (std::fscanf(io, "%31s %ld", name, &value) == 2) {
    if (std::strcmp(name, "syscw:") == 0) counts.calls = value;
    if (std::strcmp(name, "wchar:") == 0) counts.bytes = value;
  }
  std::fclose(io);
  return counts;
}

}  // namespace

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
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0) return 1;
  clock_gettime(CLOCK_MONOTONIC, &stop);
  WriteCounts writes = write_counts(child);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  double wall = static_cast<double>(stop.tv_sec - start.tv_sec) +
                static_cast<double>(stop.tv_nsec - start.tv_nsec) / 1e9;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr) return 1;
  std::fprintf(result, "%.6f %ld %d %.6f %.6f %ld %ld\n", wall, usage.ru_maxrss, code, seconds(usage.ru_utime),
               seconds(usage.ru_stime), writes.calls, writes.bytes);
  return std::fclose(result) == 0 ? 0 : 1;
}
