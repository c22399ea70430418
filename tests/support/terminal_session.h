#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace dictprep::testkit {

struct TerminalOptions {
  std::string directory;         // the program's working directory; empty: the test's own
  std::vector<std::string> env;  // NAME=value, over LANG=C.UTF-8 and LC_ALL=C.UTF-8
  std::vector<int> ignored;      // signals the program starts with ignored, as under nohup
  std::string out_file;          // standard output to this file instead of the terminal
  // The screen gets exactly the program's bytes (no CR put before each LF)
  // and no key is echoed. Otherwise the terminal starts as a user's shell
  // leaves it: echo, line editing, CR before each LF.
  bool exact_bytes = false;

  static TerminalOptions exact() {
    TerminalOptions options;
    options.exact_bytes = true;
    return options;
  }
};

// Console bytes as a program writes them (CR LF and all), with the
// stretches that are headwords, which a terminal shows as code page 1252.
struct ConsoleText {
  std::string bytes;
  std::vector<TextSpan> headwords;

  ConsoleText& text(std::string_view console) {
    bytes += console;
    return *this;
  }
  ConsoleText& headword(std::string_view console) {
    headwords.push_back({bytes.size(), bytes.size() + console.size()});
    bytes += console;
    return *this;
  }
  ConsoleText& then(const ConsoleText& more) {
    for (const TextSpan& span : more.headwords) headwords.push_back({bytes.size() + span.begin, bytes.size() + span.end});
    bytes += more.bytes;
    return *this;
  }
};

// Runs a program on a fresh pseudo-terminal (80 x 24) that is its standard
// input, output and error, as a job in the foreground of the terminal's own
// session (a small session leader stands in for the shell, so the break keys
// and job control work as they do for a user), and lets a test type at it and
// read what the terminal shows. Every wait is bounded; whatever is still
// running at the end is killed.
class TerminalSession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds patience{10000};
  static constexpr int did_not_end = -1;

  TerminalSession(const std::string& program, const std::vector<std::string>& args,
                  const TerminalOptions& options = {});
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
  // 128 + signal; did_not_end when it does not end in time.
  int wait_for_end();
  // Everything the terminal has shown so far.
  const std::string& screen() const { return screen_; }

  // What this terminal shows for console bytes as the programs write them
  // (Shift-JIS, DOS cursor escapes, CR LF) in the UTF-8 locale of the run.
  std::string as_shown(std::string_view console) const;
  std::string as_shown(const ConsoleText& console) const;

 private:
  bool read_screen(int timeout_ms);
  void kill_all();

  bool exact_bytes_;
  int master_ = -1;
  int slave_ = -1;  // kept open, so the attributes can be read at any time
  termios before_{};
  pid_t leader_ = -1;
  pid_t job_ = -1;
  int status_ = did_not_end;
  std::string screen_;
  std::size_t seen_ = 0;
};

// The ANSI cursor escapes in `shown`, in order: "hide" or "show" for each.
std::vector<std::string> cursor_escapes(std::string_view shown);

// Two attribute sets describe the same terminal settings.
bool same_attributes(const termios& a, const termios& b);
// The flags and control characters, for a failure message.
std::string describe(const termios& attributes);

}  // namespace dictprep::testkit
