/*
 * Runs a program as the foreground job of its own pseudo-terminal, so that a test can read its
 * screen, type keys and send it signals. The constructor forks a session leader, which forks the
 * job, reports its pid through a pipe and later exits with the job's status. The test keeps both
 * ends open: the master to read and type, the slave to look at the terminal's settings. What is
 * read collects in screen_, and seen_ marks how far wait_for has matched, so texts must be awaited
 * in the order they appear. The waits share wait_until, which keeps reading the screen until its
 * deadline.
 */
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

#include "bytes.h"
#include "console_render.h"

extern char** environ;

namespace dictprep::testkit {

namespace {

// Make the system call inside the argument, so that errno is still that call's when the message is
// built.
void must(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A job killed by SIGINT, signal 2, gives 130. The leader exits with this number and the test
// decodes the leader's status in turn, so the value comes through unchanged.
int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// The test's environment in a UTF-8 locale, whatever the test runs in.
std::vector<std::string> job_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> words;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view word(*entry);
    if (word.starts_with("LANG=") || word.starts_with("LC_") || word.starts_with("LANGUAGE=")) continue;
    words.emplace_back(word);
  }
  std::vector<std::string> settings{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  settings.insert(settings.end(), extra.begin(), extra.end());
  for (const std::string& setting : settings) {
    // The name keeps its '=', so that LANG does not also remove LANGUAGE. A later setting replaces
    // an earlier one, which lets the extra entries override the locale.
    std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(words, [&](const std::string& word) { return word.starts_with(name); });
    words.push_back(setting);
  }
  return words;
}

// The pointers go into the strings themselves, so `words` must outlive the result and stay
// unchanged. execve needs the null at the end.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) result.push_back(word.data());
  result.push_back(nullptr);
  return result;
}

// Everything the job needs, made before the fork.
struct JobSetup {
  int terminal;
  const char* directory;  // nullptr: stay
  const char* out_file;   // nullptr: the terminal
  char* const* argv;
  char* const* envp;
  const std::vector<int>& ignored;
};

// In the job, before exec: what a shell does for a foreground job.
[[noreturn]] void become_job(const JobSetup& job) {
  // Leader and job both make this call, so the group exists whichever of them runs first.
  setpgid(0, 0);
  // A process in a background group that calls tcsetpgrp gets SIGTTOU, which would stop it, so the
  // signal is ignored until the job is in the foreground.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(job.terminal, getpid());
  for (int signal_number : {SIGTTOU, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGPIPE}) {
    signal(signal_number, SIG_DFL);
  }
  // Must follow the loop that sets the defaults, or it would be undone. An ignored signal stays
  // ignored across execve.
  for (int signal_number : job.ignored) signal(signal_number, SIG_IGN);
  // The signal mask is inherited through fork and execve, so a signal blocked in the test would
  // otherwise stay blocked in the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // Ctrl-\ must not leave a core file
  for (int fd = 0; fd < 3; ++fd) dup2(job.terminal, fd);
  if (job.terminal > 2) close(job.terminal);
  // Comes after the terminal has taken descriptors 0 to 2, so only standard output is replaced,
  // and before chdir, so a relative out_file is taken from the test's directory. A relative
  // program path is looked up after chdir.
  if (job.out_file != nullptr) {
    int fd = open(job.out_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
    close(fd);
  }
  if (job.directory != nullptr && chdir(job.directory) != 0) _exit(126);
  execve(job.argv[0], job.argv, job.envp);
  _exit(127);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& program, const std::vector<std::string>& args,
                                 const TerminalOptions& options)
    : exact_bytes_(options.exact_bytes) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  must(openpty(&master_, &slave_, nullptr, nullptr, &size) == 0, "openpty");
  // read_screen reads until nothing is left, which would block on an ordinary descriptor.
  must(fcntl(master_, F_SETFL, O_NONBLOCK) == 0, "fcntl");
  // Without OPOST the terminal leaves LF alone and does not turn it into CR LF; without echo,
  // typed keys do not mix with the program's output.
  if (exact_bytes_) {
    termios mode = attributes();
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL);
    must(tcsetattr(slave_, TCSANOW, &mode) == 0, "tcsetattr");
  }
  // Taken after the changes above, so these are the settings the job starts with.
  before_ = attributes();
  int report[2];
  must(pipe(report) == 0, "pipe");

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> env_words = job_environment(options.env);
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(env_words);
  const JobSetup setup{slave_,
                       options.directory.empty() ? nullptr : options.directory.c_str(),
                       options.out_file.empty() ? nullptr : options.out_file.c_str(),
                       argv.data(),
                       envp.data(),
                       options.ignored};

  leader_ = fork();
  must(leader_ >= 0, "fork");
  if (leader_ == 0) {
    close(master_);
    close(report[0]);
    // Only a session leader without a terminal can take one as its controlling terminal, so this
    // comes before TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    // The job gets a group of its own, so the break keys reach it and not the leader, which has to
    // live on to collect its status.
    pid_t job = fork();
    if (job == 0) {
      close(report[1]);
      become_job(setup);
    }
    setpgid(job, job);
    (void)!write(report[1], &job, sizeof job);
    close(report[1]);
    close(slave_);
    int status = 0;
    // Without WUNTRACED a stopped job does not end this wait; only its exit or death does.
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(decode(status));
  }
  close(report[1]);
  pollfd ready{report[0], POLLIN, 0};
  // A failed second fork reports -1, which the last test turns down.
  bool reported = poll(&ready, 1, static_cast<int>(patience.count())) == 1 &&
                  read(report[0], &job_, sizeof job_) == static_cast<ssize_t>(sizeof job_) && job_ > 0;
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
  // kill() with pid -1 would signal every process it is allowed to, so job_ must be positive.
  if (job_ > 0) kill(job_, SIGKILL);
  kill(leader_, SIGKILL);
  while (waitpid(leader_, nullptr, 0) < 0 && errno == EINTR) {
  }
  // Marks the leader as collected, so a second call does nothing and no reused pid is hit.
  leader_ = -1;
}

termios TerminalSession::attributes() const {
  termios now{};
  must(tcgetattr(slave_, &now) == 0, "tcgetattr");
  return now;
}

// A read on the master first moves what the job wrote through the terminal
// (poll alone may not see it yet), so read before polling.
bool TerminalSession::read_screen(int timeout_ms) {
  char buffer[4096];
  bool got_some = false;
  // Reads what is there; if that was nothing, waits up to the timeout and reads once more. A
  // timeout of 0 only reads.
  for (int round = 0; round < 2; ++round) {
    for (;;) {
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      screen_.append(buffer, static_cast<std::size_t>(got));
      got_some = true;
    }
    if (got_some || timeout_ms <= 0) break;
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) break;
  }
  return got_some;
}

bool TerminalSession::wait_until(const std::function<bool()>& condition) {
  auto deadline = Clock::now() + patience;
  for (;;) {
    // Tested before the clock, so the condition gets a try after the last read as well.
    if (condition()) return true;
    if (Clock::now() > deadline) return false;
    read_screen(10);
  }
}

bool TerminalSession::wait_for(std::string_view text) {
  return wait_until([&] {
    std::size_t at = screen_.find(text, seen_);
    if (at == std::string::npos) return false;
    // Moves past the match, so one showing of a text satisfies one wait. A wait that fails leaves
    // the mark where it was.
    seen_ = at + text.size();
    return true;
  });
}

bool TerminalSession::wait_for_raw_keyboard() {
  return wait_until([&] {
    termios now = attributes();
    // In exact-bytes mode echo is off from the start, so there ICANON alone decides.
    return (now.c_lflag & (ECHO | ICANON)) == 0;
  });
}

bool TerminalSession::job_is_stopped() const {
  std::ifstream stat("/proc/" + std::to_string(job_) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  std::string line = text.str();
  // The program name stands in parentheses and may itself hold one, so the last ')' is the one
  // that ends it. The state letter follows after a blank.
  std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T';
}

void TerminalSession::type(std::string_view keys) {
  while (!keys.empty()) {
    // The master does not block, so a write may take only some of the keys or none; the rest is
    // tried again.
    ssize_t done = write(master_, keys.data(), keys.size());
    if (done < 0 && errno != EINTR && errno != EAGAIN) must(false, "write");
    if (done > 0) keys.remove_prefix(static_cast<std::size_t>(done));
  }
}

void TerminalSession::signal_job(int signal_number) { kill(job_, signal_number); }

int TerminalSession::wait_for_end() {
  // Once the leader has been collected, later calls give the same status again.
  if (leader_ <= 0) return status_;
  bool ended = wait_until([&] {
    int status = 0;
    if (waitpid(leader_, &status, WNOHANG) != leader_) return false;
    leader_ = -1;
    status_ = decode(status);
    return true;
  });
  // The job is left running here; kill_all ends it.
  if (!ended) return did_not_end;
  // What the job wrote before it ended is still in the terminal.
  while (read_screen(0)) {
  }
  return status_;
}

std::string TerminalSession::as_shown(std::string_view console) const { return as_shown(ConsoleText().text(console)); }

std::string TerminalSession::as_shown(const ConsoleText& console) const {
  ConsoleRenderer utf8("UTF-8");
  std::string shown(utf8.render(console.bytes, console.headwords));
  shown.append(utf8.take_held());
  // Outside exact-bytes mode the terminal writes LF as CR LF, so the expected text gets the same
  // change.
  return exact_bytes_ ? shown : dos(shown);
}

std::vector<std::string> cursor_escapes(std::string_view shown) {
  std::vector<std::string> escapes;
  for (std::size_t at = shown.find("\x1B[?25"); at != std::string_view::npos;
       at = shown.find("\x1B[?25", at + 1)) {
    // The escape's fixed part is five bytes, so its letter is at offset 5. One cut off by the end
    // of the text gives "?".
    char last = at + 5 < shown.size() ? shown[at + 5] : '\0';
    escapes.emplace_back(last == 'l' ? "hide" : last == 'h' ? "show" : "?");
  }
  return escapes;
}

bool same_attributes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describe(const termios& attributes) {
  char text[64];
  // Four flags of up to eight hex digits make 62 characters and the final null, so 64 bytes hold
  // them.
  std::snprintf(text, sizeof text, "iflag %x oflag %x cflag %x lflag %x cc", attributes.c_iflag,
                attributes.c_oflag, attributes.c_cflag, attributes.c_lflag);
  std::string out = text;
  for (cc_t c : attributes.c_cc) {
    out += ' ';
    out += std::to_string(c);
  }
  return out;
}

}  // namespace dictprep::testkit
