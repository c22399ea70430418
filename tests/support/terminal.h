#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dictprep::testing {

// Something to do once the terminal shows `when` (after what the previous
// step waited for): type `keys`, then send `signal` when it is not 0.
struct TerminalStep {
  std::string when;
  std::string keys;
  int signal = 0;
};

struct TerminalOptions {
  std::vector<std::string> env;  // NAME=value, over LANG=C.UTF-8 and LC_ALL=C.UTF-8
  std::vector<TerminalStep> steps;
  std::string out_file;          // standard output to this file instead of the terminal
  int seconds = 20;              // then the program is killed and the run counts as timed out
};

struct TerminalResult {
  int status = -1;       // exit status, or 128 + signal
  std::string shown;     // every byte the program wrote to the terminal, unchanged
  bool timed_out = false;
  std::size_t steps_done = 0;
};

// Runs `program` with `args` on a pseudo-terminal that is its standard input,
// output and error. The terminal neither echoes keys nor changes output
// bytes; the break keys raise their signals as on a user's terminal.
TerminalResult run_on_terminal(const std::string& program, const std::vector<std::string>& args,
                               const TerminalOptions& options = {});

// The ANSI cursor escapes in `shown`, in order: "hide" or "show" for each.
std::vector<std::string> cursor_escapes(std::string_view shown);

}  // namespace dictprep::testing
