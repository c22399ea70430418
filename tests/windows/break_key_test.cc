// Ctrl-C, as `kill -INT` of the program: under Wine it is the console's
// Ctrl-C event. The run ends at once with the status of a Windows program
// ended by Ctrl-C, and leaves what the Linux program leaves when SIGINT ends it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bytes.h"
#include "side_by_side.h"

namespace dictprep::windows {
namespace {

struct Interrupted {
  int status = -1;  // exit status, or 128 + the signal
  std::string out;
  std::string err;
};

std::string drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return bytes;
}

// Runs `words` in `folder` with standard input a pipe that stays open, and
// sends SIGINT once `file` exists there and the program has had time to
// wait for a key.
Interrupted interrupt(const std::vector<std::string>& words, const std::string& folder, const std::string& file) {
  int in[2], out[2], err[2];
  EXPECT_EQ(0, pipe(in));
  EXPECT_EQ(0, pipe(out));
  EXPECT_EQ(0, pipe(err));
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(folder + "/" + file) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGINT);
  Interrupted result;
  std::thread err_reader([&] { result.err = drain(err[0]); });
  result.out = drain(out[0]);
  err_reader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  close(in[1]);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TEST(BreakKeys, CtrlCAtAQuestionEndsTheRunAsOnWindows) {
  // Wine hands the low byte of the exit code to its Unix parent; a Windows
  // parent sees all of STATUS_CONTROL_C_EXIT, 0xC000013A.
  constexpr int control_c_exit_low_byte = 0x3A;
  for (const Program& program : {programs()[1], programs()[2]}) {
    testkit::TempDir on_linux, on_windows;
    on_linux.write("in", "M\xFC" "ller\r\n");
    on_windows.write("in", "M\xFC" "ller\r\n");
    // The outfile is made before the first question.
    Interrupted linux_run = interrupt({program.linux_path, "in", "out"}, on_linux.path(), "out");
    Interrupted windows_run = interrupt(
        {"/bin/sh", WINE_RUN, std::string(WINDOWS_BUILD) + "/wine", program.windows_path, "in", "out"},
        on_windows.path(), "out");
    EXPECT_EQ(128 + SIGINT, linux_run.status) << program.name;
    EXPECT_EQ(control_c_exit_low_byte, windows_run.status) << program.name;
    EXPECT_BYTES(linux_run.out, windows_run.out);
    EXPECT_BYTES(linux_run.err, windows_run.err);
    EXPECT_BYTES(on_linux.read("out"), on_windows.read("out"));
    EXPECT_BYTES("M\xFC" "ller\r\n", on_windows.read("in"));
  }
}

}  // namespace
}  // namespace dictprep::windows
