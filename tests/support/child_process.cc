/*
 * Runs a program as a child process with its standard streams redirected, and gathers its output,
 * its status and its peak memory. The parent feeds input and drains both outputs in a single poll
 * loop, since doing one after the other could leave both processes blocked on full pipes. It then
 * reaps the child, with one deadline covering the loop and the wait. The file helpers and the
 * temporary directory work in binary, so tests see exact bytes.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace dictprep::testkit {

namespace {

void must(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::to_string(errno));
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options) {
  // The -1 entries let the child's closing loop skip the peak pipe when nothing is measured.
  int in_pipe[2], out_pipe[2], err_pipe[2], peak_pipe[2] = {-1, -1};
  must(pipe(in_pipe) == 0 && pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  if (options.measure_peak) must(pipe(peak_pipe) == 0, "pipe");

  std::vector<std::string> words{program};
  // The measuring program takes the front place, so execve starts it and it gets the real program
  // as its first argument.
  if (options.measure_peak) words.insert(words.begin(), PEAK_MEMORY_PATH);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into words, which must not change from here on.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_words;
  for (char** e = environ; *e != nullptr; ++e) env_words.emplace_back(*e);
  env_words.insert(env_words.end(), options.env.begin(), options.env.end());
  std::vector<char*> envp;
  for (auto& word : env_words) envp.push_back(word.data());
  envp.push_back(nullptr);

  pid_t pid = fork();
  must(pid >= 0, "fork");
  if (pid == 0) {
    // The test itself ignores SIGPIPE (below); the program must not inherit that.
    signal(SIGPIPE, SIG_DFL);
    // An ignored signal stays ignored through execve. This follows the SIGPIPE reset, so SIGPIPE
    // in the list wins.
    for (int signal_number : options.ignored) signal(signal_number, SIG_IGN);
    dup2(in_pipe[0], 0);
    if (options.out_file.empty()) {
      dup2(out_pipe[1], 1);
    } else {
      int fd = open(options.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
    }
    dup2(err_pipe[1], 2);
    if (options.measure_peak) {
      dup2(peak_pipe[1], 3);
      // Its own group, so that a program that outlives its patience goes too.
      setpgid(0, 0);
    }
    // If the child kept its copy of in_pipe[1], its standard input would never reach the end.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], peak_pipe[0],
                   peak_pipe[1]}) {
      // Descriptor 3 now holds the peak pipe, even if one of the listed pipe ends had that number
      // before dup2 replaced it.
      if (fd >= 0 && !(options.measure_peak && fd == 3)) close(fd);
    }
    // A relative program path is resolved after this change of directory. _exit skips the exit
    // handlers and buffered output copied from the test process.
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    execve(words[0].c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // As long as the parent held the write ends of the output pipes, its reads would never see their
  // end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (options.measure_peak) close(peak_pipe[1]);
  // The program's group when measured, the program alone otherwise.
  const pid_t kill_target = options.measure_peak ? -pid : pid;

  ProcessResult result;
  std::size_t fed = 0;
  int in_fd = in_pipe[1];
  if (options.input.empty()) {
    close(in_fd);
    in_fd = -1;
  } else {
    // A blocking write of a large input could stall here while the program waits for its own
    // output to be drained.
    fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  // Without this a program that ends before taking all its input would kill us.
  signal(SIGPIPE, SIG_IGN);
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  auto deadline = std::chrono::steady_clock::now() + options.patience;
  auto ms_left = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at 0, because poll takes a negative timeout as no limit.
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  bool killed = false;
  char buffer[65536];
  while (out_fd >= 0 || err_fd >= 0 || in_fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    int ready = poll(fds, static_cast<nfds_t>(n), ms_left());
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) {
      kill(kill_target, SIGKILL);
      killed = true;
      break;
    }
    for (int i = 0; i < n; ++i) {
      // Hang-up and error are reported without being asked for; the read or write below then finds
      // out which end is gone.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_fd) {
        ssize_t done = write(in_fd, options.input.data() + fed, options.input.size() - fed);
        // A pipe may take part of the input: if 65536 of 100000 bytes go in, the next write starts
        // at offset 65536.
        if (done > 0) fed += static_cast<std::size_t>(done);
        if (done < 0 || fed == options.input.size()) {
          close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(fds[i].fd);
        (fds[i].fd == out_fd ? out_fd : err_fd) = -1;
        continue;
      }
      (fds[i].fd == out_fd ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      // With a limit of 10 and 4096 bytes received, 10 are kept and the pipe is closed, so the
      // program's next write meets a broken pipe.
      if (fds[i].fd == out_fd && result.out.size() >= options.out_closed_after) {
        result.out.resize(options.out_closed_after);
        close(out_fd);
        out_fd = -1;
      }
    }
  }
  for (int fd : {in_fd, out_fd, err_fd}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  rusage usage{};
  for (;;) {
    // A program can close its outputs and run on, so the wait checks every 10 ms until the
    // deadline; after a kill it simply blocks.
    pid_t done = wait4(pid, &status, killed ? 0 : WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (done == 0 && ms_left() == 0) {
      kill(kill_target, SIGKILL);
      killed = true;
    }
    if (done == 0) poll(nullptr, 0, 10);
  }
  result.peak_kib = usage.ru_maxrss;
  if (options.measure_peak) {
    char digits[32] = {};
    // One byte is left unread so that the zeroed buffer ends the digits for strtol.
    ssize_t got = read(peak_pipe[0], digits, sizeof digits - 1);
    close(peak_pipe[0]);
    result.peak_kib = got > 0 ? std::strtol(digits, nullptr, 10) : 0;
  }
  result.status = killed ? ProcessResult::did_not_end
                         : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dictprep-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  must(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  write_file(file(name), bytes);
  return file(name);
}

std::string TempDir::read(const std::string& name) const { return read_file(file(name)); }

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

// A file that can't be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dictprep::testkit
