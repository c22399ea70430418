#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dictprep::testing {

namespace {

void must(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// In the job, before exec: what a shell does for a foreground job.
[[noreturn]] void become_job(int terminal, const char* directory, char* const* argv,
                             const std::vector<int>& ignored) {
  setpgid(0, 0);
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(terminal, getpid());
  for (int signal_number : {SIGTTOU, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE}) {
    signal(signal_number, SIG_DFL);
  }
  for (int signal_number : ignored) signal(signal_number, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // Ctrl-\ must not leave a core file
  for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
  if (terminal > 2) close(terminal);
  if (chdir(directory) != 0) _exit(126);
  execv(argv[0], argv);
  _exit(127);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& directory, const std::vector<int>& ignored) {
  must(openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0, "openpty");
  must(fcntl(master_, F_SETFL, O_NONBLOCK) == 0, "fcntl");
  before_ = attributes();
  int report[2];
  must(pipe(report) == 0, "pipe");

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  leader_ = fork();
  must(leader_ >= 0, "fork");
  if (leader_ == 0) {
    close(master_);
    close(report[0]);
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    pid_t job = fork();
    if (job == 0) {
      close(report[1]);
      become_job(slave_, directory.c_str(), argv.data(), ignored);
    }
    setpgid(job, job);
    (void)!write(report[1], &job, sizeof job);
    close(report[1]);
    close(slave_);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(decode(status));
  }
  close(report[1]);
  pollfd ready{report[0], POLLIN, 0};
  bool reported = poll(&ready, 1, static_cast<int>(patience.count())) == 1 &&
                  read(report[0], &job_, sizeof job_) == static_cast<ssize_t>(sizeof job_);
  close(report[0]);
  if (!reported) {
    kill_all();
    throw std::runtime_error("the job did not start");
  }
}

TerminalSession::~TerminalSession() {
  kill_all();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void TerminalSession::kill_all() {
  if (leader_ <= 0) return;
  if (job_ > 0) kill(job_, SIGKILL);
  kill(leader_, SIGKILL);
  while (waitpid(leader_, nullptr, 0) < 0 && errno == EINTR) {
  }
  leader_ = -1;
}

termios TerminalSession::attributes() const {
  termios now{};
  must(tcgetattr(slave_, &now) == 0, "tcgetattr");
  return now;
}

void TerminalSession::read_screen(int timeout_ms) {
  pollfd ready{master_, POLLIN, 0};
  if (poll(&ready, 1, timeout_ms) <= 0) return;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    screen_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool TerminalSession::wait_until(const std::function<bool()>& condition) {
  auto deadline = Clock::now() + patience;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() > deadline) return false;
    read_screen(10);
  }
}

bool TerminalSession::wait_for(std::string_view text) {
  return wait_until([&] {
    std::size_t at = screen_.find(text, seen_);
    if (at == std::string::npos) return false;
    seen_ = at + text.size();
    return true;
  });
}

bool TerminalSession::wait_for_raw_keyboard() {
  return wait_until([&] {
    termios now = attributes();
    return (now.c_lflag & (ECHO | ICANON)) == 0;
  });
}

bool TerminalSession::job_is_stopped() const {
  std::ifstream stat("/proc/" + std::to_string(job_) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  std::string line = text.str();
  std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T';
}

void TerminalSession::type(std::string_view keys) {
  while (!keys.empty()) {
    ssize_t done = write(master_, keys.data(), keys.size());
    if (done < 0 && errno != EINTR && errno != EAGAIN) must(false, "write");
    if (done > 0) keys.remove_prefix(static_cast<std::size_t>(done));
  }
}

void TerminalSession::signal_job(int signal_number) { kill(job_, signal_number); }

int TerminalSession::wait_for_end() {
  if (leader_ <= 0) return status_;
  bool ended = wait_until([&] {
    int status = 0;
    if (waitpid(leader_, &status, WNOHANG) != leader_) return false;
    leader_ = -1;
    status_ = decode(status);
    return true;
  });
  if (!ended) return -1;
  read_screen(0);  // what the job wrote before it ended is still in the terminal
  return status_;
}

bool same_attributes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describe(const termios& attributes) {
  char text[64];
  std::snprintf(text, sizeof text, "iflag %x oflag %x cflag %x lflag %x cc", attributes.c_iflag,
                attributes.c_oflag, attributes.c_cflag, attributes.c_lflag);
  std::string out = text;
  for (cc_t c : attributes.c_cc) {
    out += ' ';
    out += std::to_string(c);
  }
  return out;
}

}  // namespace dictprep::testing
