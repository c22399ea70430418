// How the console reaches the system, counted in write() calls: on a
// character device every print is one write, elsewhere prints are buffered.
// The kernel counts a process's write calls (/proc/<pid>/io, "syscw"); they
// are read while the finished child is still a zombie, so no tracing is needed.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace dictprep {
namespace {

using testkit::TempDir;

struct Run {
  int status = -1;
  std::optional<long> writes;  // none when the system does not count them
};

// Runs `program` in `folder` with standard output and standard error on
// `console` and standard input from `keys` (a file).
Run run_counting_writes(const std::string& program, const std::vector<std::string>& args,
                        const std::string& folder, const std::string& console, const std::string& keys) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child == 0) {
    int in = open(keys.c_str(), O_RDONLY);
    int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
        chdir(folder.c_str()) != 0) {
      _exit(126);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  Run run;
  if (child < 0) return run;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) == 0) {
    std::ifstream io("/proc/" + std::to_string(child) + "/io");
    for (std::string name; io >> name;) {
      long value = 0;
      io >> value;
      if (name == "syscw:") run.writes = value;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

struct Case {
  const char* name;
  std::string program;
  std::vector<std::string> args;
  // Writes the input files for `units` units of input, and the keys to
  // press into the file "keys".
  std::function<void(const TempDir&, int)> make_input;
  long prints_per_unit;
};

std::string numbered(int count, const std::function<std::string(int)>& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line(i);
  return text;
}

std::vector<Case> cases() {
  return {
      {"glostab: a progress line per pair", GLOSTAB_PATH, {"pairs.txt", "records.txt"},
       [](const TempDir& dir, int units) {
         dir.write("pairs.txt", numbered(units, [](int i) {
                     return "Wort" + std::to_string(i) + "\r\n(n.)gloss\r\n";
                   }));
       },
       1},
      {"umlswap3: a progress line per line", UMLSWAP3_PATH, {"in.txt", "out.txt"},
       [](const TempDir& dir, int units) {
         dir.write("keys", "\r");
         dir.write("in.txt", numbered(units, [](int i) { return "M\xFCller" + std::to_string(i) + "\r\n"; }));
       },
       1},
      {"umlswap2: a question, an answer and a result line", UMLSWAP2_PATH, {"in.txt", "out.txt"},
       [](const TempDir& dir, int units) {
         dir.write("keys", std::string(static_cast<std::size_t>(units), '\r'));
         dir.write("in.txt", numbered(units, [](int i) { return "M\xFCller" + std::to_string(i) + "\r\n"; }));
       },
       3},
      {"nodup: a progress line per line", NODUP_PATH, {"in.txt", "out.txt", "err.txt"},
       [](const TempDir& dir, int units) {
         dir.write("in.txt", numbered(units, [](int i) { return "key" + std::to_string(i) + "\tx\r\n"; }));
       },
       1},
      {"nodup: and a message per duplicate line", NODUP_PATH, {"in.txt", "out.txt", "err.txt"},
       [](const TempDir& dir, int units) {
         dir.write("in.txt", numbered(units, [](int i) {
                     std::string key = "key" + std::to_string(i);
                     return key + " a\r\n" + key + " b\r\n";
                   }));
       },
       4},
      {"pairup: a progress line per turn", PAIRUP_PATH, {"heads.txt", "glosses.txt", "pairs.txt"},
       [](const TempDir& dir, int units) {
         dir.write("heads.txt", numbered(units, [](int i) { return "Wort" + std::to_string(i) + "\r\n"; }));
         dir.write("glosses.txt", numbered(units, [](int i) { return "gloss" + std::to_string(i) + "\r\n"; }));
       },
       1},
      {"unpair: a progress line per odd line", UNPAIR_PATH, {"pairs.txt", "odd.txt", "even.txt"},
       [](const TempDir& dir, int units) {
         dir.write("pairs.txt", numbered(units, [](int i) {
                     return "Wort" + std::to_string(i) + "\r\ngloss\r\n";
                   }));
       },
       1},
  };
}

// Writes with 2n units of input minus writes with n: the writes that grow
// with the input, whatever the banners and the file outputs take.
std::optional<long> writes_per_input(const Case& c, const std::string& console, int units) {
  std::optional<long> counted[2];
  for (int i = 0; i < 2; ++i) {
    TempDir dir;
    dir.write("keys", "");
    c.make_input(dir, units * (i + 1));
    std::string target = console.empty() ? dir.file("console.txt") : console;
    Run run = run_counting_writes(c.program, c.args, dir.path(), target, dir.file("keys"));
    EXPECT_EQ(0, run.status) << c.name;
    counted[i] = run.writes;
  }
  if (!counted[0] || !counted[1]) return std::nullopt;
  return *counted[1] - *counted[0];
}

constexpr int units = 200;

TEST(ConsoleWrites, OnACharacterDeviceEveryPrintIsOneWrite) {
  for (const Case& c : cases()) {
    std::optional<long> extra = writes_per_input(c, "/dev/null", units);
    if (!extra) GTEST_SKIP() << "this system does not count a process's write calls";
    EXPECT_EQ(units * c.prints_per_unit, *extra) << c.name;
  }
}

TEST(ConsoleWrites, RedirectedToAFileThePrintsAreBuffered) {
  // Small inputs: everything fits one block, so no write grows with the input.
  for (const Case& c : cases()) {
    std::optional<long> extra = writes_per_input(c, "", units);
    if (!extra) GTEST_SKIP() << "this system does not count a process's write calls";
    EXPECT_EQ(0, *extra) << c.name;
  }
}

}  // namespace
}  // namespace dictprep
