// console_floor <lines>
// The least a program can do for a progress line on a character device: one
// write() of 40 bytes per line to standard output.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  unsigned long lines = 0;
  const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
  if (argc != 2 || std::from_chars(argv[1], end, lines).ptr != end) {
    std::fputs("usage: console_floor lines\n", stderr);
    return 2;
  }
  static constexpr char line[] = "\x1BMKrankenhausverwaltung" "               \r\n";
  static_assert(sizeof line - 1 == 40);
  for (unsigned long i = 0; i < lines; ++i) {
    if (write(1, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) return 1;
  }
  return 0;
}
