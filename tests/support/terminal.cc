/*
 * Runs a program on a pseudo-terminal in a single blocking call. The parent gathers what the
 * program shows, carries out each scripted step once its text has appeared, and stops reading when
 * the terminal closes or time runs out. One deadline covers both the reading and the wait for the
 * exit status, so a program that hangs is killed and still reaped.
 */
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

extern char** environ;

namespace dictprep::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Copies the environment without its locale settings, then adds the UTF-8 ones and the caller's.
// Later settings replace earlier ones of the same name, so the caller can override LC_ALL.
std::vector<std::string> terminal_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> words;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view word(*entry);
    if (word.starts_with("LANG=") || word.starts_with("LC_") || word.starts_with("LANGUAGE=")) continue;
    words.emplace_back(word);
  }
  std::vector<std::string> settings{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  settings.insert(settings.end(), extra.begin(), extra.end());
  for (const std::string& setting : settings) {
    // The '=' belongs to the prefix, so setting LANG does not remove LANGUAGE. Each setting must
    // hold one: without it the prefix would be empty and match every word.
    std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(words, [&](const std::string& word) { return word.starts_with(name); });
    words.push_back(setting);
  }
  return words;
}

// The pointers lead into `words`, which must stay alive and unchanged until exec; the closing null
// is what execve needs to find the end.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) result.push_back(word.data());
  result.push_back(nullptr);
  return result;
}

// Looks every 2 ms without blocking. After the deadline it kills the process and then waits for
// good, so that no zombie remains; such a run normally gives 128 + 9 = 137.
int wait_until(pid_t pid, Clock::time_point deadline, bool& timed_out) {
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (Clock::now() >= deadline) {
      timed_out = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(2000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TerminalResult run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                               const TerminalOptions& options) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  termios mode{};
  tcgetattr(slave, &mode);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the program's bytes as they are, CR LF included
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL);
  mode.c_lflag |= ISIG;
  tcsetattr(slave, TCSANOW, &mode);

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> env_words = terminal_environment(options.env);
  // Built before the fork, so the child allocates nothing for them on its way to exec.
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(env_words);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    close(master);
    // Starts a new session with the slave as its controlling terminal and as descriptors 0, 1 and
    // 2; an out_file then replaces only 1.
    if (login_tty(slave) != 0) _exit(126);
    if (!options.out_file.empty()) {
      int fd = open(options.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
      close(fd);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held the slave open, the read below would never report that the program had
  // closed the terminal.
  close(slave);

  TerminalResult result;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.seconds);
  std::size_t searched = 0;  // where the next step's text is looked for
  char buffer[4096];
  for (;;) {
    // One read may bring the text of several steps, so steps are carried out until one has to
    // wait. The search resumes behind the last match, so a prompt already answered cannot satisfy
    // the next step.
    while (result.steps_done < options.steps.size()) {
      const TerminalStep& step = options.steps[result.steps_done];
      std::size_t found = result.shown.find(step.when, searched);
      if (found == std::string::npos) break;
      searched = found + step.when.size();
      if (!step.keys.empty() && write(master, step.keys.data(), step.keys.size()) < 0) break;
      if (step.signal != 0) kill(pid, step.signal);
      ++result.steps_done;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd ready{master, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO: the program has closed the terminal
    result.shown.append(buffer, static_cast<std::size_t>(got));
  }
  result.status = wait_until(pid, deadline, result.timed_out);
  close(master);
  return result;
}

std::vector<std::string> cursor_escapes(std::string_view shown) {
  std::vector<std::string> escapes;
  for (std::size_t at = shown.find("\x1B[?25"); at != std::string_view::npos;
       at = shown.find("\x1B[?25", at + 1)) {
    // The prefix is five bytes long, so the sixth tells hide from show; an escape cut off at the
    // end of the text counts as "?".
    char last = at + 5 < shown.size() ? shown[at + 5] : '\0';
    escapes.emplace_back(last == 'l' ? "hide" : last == 'h' ? "show" : "?");
  }
  return escapes;
}

}  // namespace dictprep::testing
