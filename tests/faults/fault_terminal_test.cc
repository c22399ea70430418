// A break key and SIGTERM in the middle of a long run of each program, with
// its console on a pseudo-terminal: the run ends by that signal, the
// terminal is left as it was found with the cursor shown, the input is
// untouched, and each output holds the start of what a whole run writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "bytes.h"
#include "programs.h"
#include "terminal_session.h"

namespace dictprep::faults {
namespace {

using testkit::TerminalSession;

// Long enough to be still running when the screen has shown this much.
constexpr int repeats = 20000;
constexpr std::size_t under_way = 8192;

// Only the first line holds an umlaut byte, so UMLSWAP2 asks once and then
// runs on without a question.
std::string long_input() {
  std::string input = "M\xFCller\r\n(m.)miller\r\n";
  for (int i = 0; i < repeats; ++i) input += "Apfel\tx\r\nApfel\ty\r\n(f.)\x93\xB9\r\n\x82\xA0\r\n";
  return input;
}

TEST(FaultsOnATerminal, ABreakKeyOrSigtermMidRunLeavesTheTerminalAsFound) {
  const std::string input = long_input();
  struct Ending {
    const char* name;
    const char* keys;  // typed; empty: `signal` is sent
    int signal;
  };
  for (Ending ending : {Ending{.name = "Ctrl-C", .keys = "\x03", .signal = SIGINT},
                        Ending{.name = "SIGTERM", .keys = "", .signal = SIGTERM}}) {
    for (const Program& program : programs()) {
      SCOPED_TRACE(program.name() + ", " + ending.name);
      testkit::TempDir dir;
      std::vector<std::string> args;
      for (std::size_t i = 0; i < program.files().size(); ++i) {
        args.push_back(program.files()[i].output ? dir.file("out" + std::to_string(i + 1)) : dir.write("in", input));
      }
      auto run = std::make_unique<TerminalSession>(program.path, args);
      // UMLSWAP3 is told to go on, UMLSWAP2's one question is answered "keep".
      std::string keys = program.name() == "UMLSWAP3" ? "\r" : program.name() == "UMLSWAP2" ? " " : "";
      if (!keys.empty()) {
        ASSERT_TRUE(run->wait_for_raw_keyboard());
        run->type(keys);
      }
      ASSERT_TRUE(run->wait_until([&] { return run->screen().size() > under_way; })) << "the run is under way";
      if (*ending.keys != '\0') {
        run->type(ending.keys);
      } else {
        run->signal_job(ending.signal);
      }
      EXPECT_EQ(testkit::killed_by(ending.signal), run->wait_for_end());
      EXPECT_TRUE(testkit::same_attributes(run->attributes_before(), run->attributes()))
          << "found " << testkit::describe(run->attributes_before()) << ", now "
          << testkit::describe(run->attributes());
      std::vector<std::string> escapes = testkit::cursor_escapes(run->screen());
      if (program.name() != "UMLSWAP2") {
        ASSERT_FALSE(escapes.empty());
        EXPECT_EQ("show", escapes.back()) << "the cursor is shown again";
      }
      EXPECT_TRUE(testkit::read_file(dir.file("in")) == input) << "the input is untouched";
      Outcome whole = program.model.run(
          {.names = args, .inputs = std::vector<std::string>(program.input_arguments().size(), input), .keys = keys});
      for (int k : program.output_arguments()) {
        std::string written = testkit::read_file(args[static_cast<std::size_t>(k - 1)]);
        EXPECT_TRUE(whole.files[k].starts_with(written)) << "argument " << k << " holds the start of a whole run";
      }
    }
  }
}

}  // namespace
}  // namespace dictprep::faults
