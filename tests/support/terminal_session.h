#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dictprep::testing {

// Runs a program on a fresh pseudo-terminal, as a job in the foreground of
// the terminal's own session (a small session leader stands in for the
// shell, so job control works as it does for a user), and lets a test type
// at it and read what the terminal shows. Every wait is bounded; whatever is
// still running at the end is killed.
class TerminalSession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds patience{10000};

  // `ignored`: signals the program starts with ignored, as under nohup.
  TerminalSession(const std::string& program, const std::vector<std::string>& args,
                  const std::string& directory, const std::vector<int>& ignored = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal's attributes now, as the program's side sees them.
  termios attributes() const;
  // The attributes before the program started.
  const termios& attributes_before() const { return before_; }

  // Waits until `text` has appeared on the screen after the end of the text
  // waited for last; false when it does not come in time.
  bool wait_for(std::string_view text);
  // Waits until `condition` holds, reading the screen meanwhile.
  bool wait_until(const std::function<bool()>& condition);
  // The keyboard is raw: the program waits for a key.
  bool wait_for_raw_keyboard();
  // The program is stopped (job control).
  bool job_is_stopped() const;

  void type(std::string_view keys);
  void signal_job(int signal_number);

  // Waits for the end of the run and returns its status: the exit status, or
  // 128 + signal; -1 when it does not end in time.
  int wait_for_end();
  // Everything the terminal has shown so far.
  const std::string& screen() const { return screen_; }

 private:
  void read_screen(int timeout_ms);
  void kill_all();

  int master_ = -1;
  int slave_ = -1;  // kept open, so the attributes can be read at any time
  termios before_{};
  pid_t leader_ = -1;
  pid_t job_ = -1;
  int status_ = -1;
  std::string screen_;
  std::size_t seen_ = 0;
};

// Two attribute sets describe the same terminal settings.
bool same_attributes(const termios& a, const termios& b);
// The flags and control characters, for a failure message.
std::string describe(const termios& attributes);

}  // namespace dictprep::testing
