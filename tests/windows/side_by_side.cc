/*
 * Runs a Linux program and its Windows counterpart on equal folders and reports the first
 * difference between what they leave. Both ways of running meet in `run_in_folder`, which fills a
 * new temporary folder, starts the child process and returns an `Outcome` that owns the folder.
 * `same_outcome` then compares from cheap to costly: status, console streams, names in the
 * folders, and last the contents of the files. The folders must outlive that comparison, for they
 * are deleted with their outcomes.
 */
#include "side_by_side.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "bytes.h"

namespace dictprep::windows {

namespace fs = std::filesystem;

namespace {

// `programs()` reads this on its first call, so it must not be called while another file's globals
// are still being initialised.
const std::string windows_build = WINDOWS_BUILD;

// For example, `exe("umlswap", "umlswap3")` gives the build folder followed by
// `/umlswap/umlswap3.exe`.
std::string exe(const std::string& folder, const std::string& name) {
  return windows_build + "/" + folder + "/" + name + ".exe";
}

testkit::ProcessOptions options_for(const Invocation& run, const std::string& folder, const std::string& console_file) {
  testkit::ProcessOptions options;
  options.directory = folder;
  options.input = run.keys;
  // For `Console::pipe` neither line applies: `out_file` stays unset and the output is collected
  // through the pipe.
  if (run.console == Console::file) options.out_file = console_file;
  if (run.console == Console::null_device) options.out_file = "/dev/null";
  options.out_closed_after = run.out_closed_after;
  if (run.out_closed_after != static_cast<std::size_t>(-1)) options.ignored = {SIGPIPE};
  options.patience = std::chrono::seconds(600);
  return options;
}

Outcome run_in_folder(const std::string& program, const std::vector<std::string>& words, const Invocation& run,
                      Prepare prepare) {
  Outcome outcome;
  outcome.folder = std::make_unique<testkit::TempDir>();
  const std::string folder = outcome.folder->path();
  // The order matters: subfolders first, so that files can be written into them, and `prepare`
  // last, so that it can link to files already there.
  for (const std::string& sub : run.folders) fs::create_directories(folder + "/" + sub);
  for (const auto& [name, bytes] : run.files) outcome.folder->write(name, bytes);
  if (prepare != nullptr) prepare(folder);
  // The console's file lies outside the folder, whose files are compared.
  testkit::TempDir console;
  const std::string console_file = console.file("console");
  testkit::ProcessResult result = testkit::run_process(program, words, options_for(run, folder, console_file));
  outcome.status = result.status;
  // The file has to be read here, before `console` goes out of scope and deletes it.
  outcome.out = run.console == Console::file ? testkit::read_file(console_file) : result.out;
  outcome.err = result.err;
  return outcome;
}

// Every file and folder below `root`, by its name there.
std::map<std::string, bool> tree(const std::string& root) {
  std::map<std::string, bool> entries;  // name -> is a folder
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Names relative to `root` let two temporary folders with different paths compare equal, and
    // the map's sorting makes the order of the directory walk irrelevant.
    entries[fs::relative(entry.path(), root).string()] = entry.is_directory();
  }
  return entries;
}

::testing::AssertionResult same_file(const std::string& name, const std::string& a, const std::string& b) {
  std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
  std::string block_a(1 << 20, '\0'), block_b(1 << 20, '\0');
  // `offset` counts the bytes already found equal. A short last block ends in a further read that
  // gets nothing, and two empty blocks mean that both files ended together.
  for (std::size_t offset = 0;;) {
    left.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
    right.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
    std::string_view got_a(block_a.data(), static_cast<std::size_t>(left.gcount()));
    std::string_view got_b(block_b.data(), static_cast<std::size_t>(right.gcount()));
    if (got_a != got_b) {
      // `at` becomes the first differing byte, or the shorter length when one block is the start
      // of the other. The dump starts up to 32 bytes earlier: 100 gives 68, while 10 gives 0. With
      // one full block of 1048576 bytes before it, 100 is reported as 1048676.
      std::size_t at = 0;
      while (at < got_a.size() && at < got_b.size() && got_a[at] == got_b[at]) ++at;
      std::size_t from = at < 32 ? 0 : at - 32;
      return ::testing::AssertionFailure()
             << name << " differs from byte " << offset + at << " on; Linux:\n"
             << testkit::hexdump(got_a.substr(from, 64)) << "Windows:\n"
             << testkit::hexdump(got_b.substr(from, 64));
    }
    if (got_a.empty()) return ::testing::AssertionSuccess();
    offset += got_a.size();
  }
}

}  // namespace

const std::vector<Program>& programs() {
  // Tests pick programs by position, so a new one belongs at the end. `is_output` needs one entry
  // for each word of `usual_args`, since the tests walk both with the same index.
  static const std::vector<Program> all = {
      {.name = "GLOSTAB",
       .linux_path = GLOSTAB_PATH,
       .windows_path = exe("glostab", "glostab"),
       .is_output = {false, true},
       .keys = ""},
      {.name = "UMLSWAP3",
       .linux_path = UMLSWAP3_PATH,
       .windows_path = exe("umlswap", "umlswap3"),
       .is_output = {false, true},
       .keys = "\r"},
      {.name = "UMLSWAP2",
       .linux_path = UMLSWAP2_PATH,
       .windows_path = exe("umlswap", "umlswap2"),
       .is_output = {false, true},
       .keys = ""},
      {.name = "NODUP",
       .linux_path = NODUP_PATH,
       .windows_path = exe("nodup", "nodup"),
       .is_output = {false, true, true},
       .keys = ""},
      {.name = "PAIRUP",
       .linux_path = PAIRUP_PATH,
       .windows_path = exe("pairtools", "pairup"),
       .is_output = {false, false, true},
       .keys = ""},
      {.name = "UNPAIR",
       .linux_path = UNPAIR_PATH,
       .windows_path = exe("pairtools", "unpair"),
       .is_output = {false, true, true},
       .keys = ""},
  };
  return all;
}

std::vector<std::string> usual_args(const Program& program) {
  if (program.name == "NODUP") return {"in", "out", "err"};
  if (program.name == "PAIRUP") return {"in", "in", "out"};
  if (program.name == "UNPAIR") return {"in", "out1", "out2"};
  // The remaining three, GLOSTAB and both UMLSWAPs, take one input and one output.
  return {"in", "out"};
}

Outcome run_on_linux(const Program& program, const Invocation& run, Prepare prepare) {
  return run_in_folder(program.linux_path, run.args, run, prepare);
}

Outcome run_on_windows(const Program& program, const Invocation& run, Prepare prepare) {
  // The shell gets the script `WINE_RUN` first, then that script's own two words, and only then
  // the program's arguments. The status compared is therefore the one the shell ends with.
  std::vector<std::string> words = {WINE_RUN, windows_build + "/wine", program.windows_path};
  words.insert(words.end(), run.args.begin(), run.args.end());
  return run_in_folder("/bin/sh", words, run, prepare);
}

::testing::AssertionResult same_outcome(const Outcome& on_linux, const Outcome& on_windows) {
  if (on_linux.status != on_windows.status) {
    return ::testing::AssertionFailure() << "status " << on_linux.status << " on Linux, " << on_windows.status
                                         << " on Windows; standard error on Windows:\n"
                                         << testkit::hexdump(on_windows.err);
  }
  // The tuples hold pointers, so the outputs, which can be large, are not copied.
  for (auto [name, a, b] : {std::tuple{"standard output", &on_linux.out, &on_windows.out},
                            std::tuple{"standard error", &on_linux.err, &on_windows.err}}) {
    if (*a != *b) {
      return ::testing::AssertionFailure() << name << " differs; Linux:\n"
                                           << testkit::hexdump(a->substr(0, 4096)) << "Windows:\n"
                                           << testkit::hexdump(b->substr(0, 4096));
    }
  }
  const std::string left = on_linux.folder->path(), right = on_windows.folder->path();
  auto left_tree = tree(left), right_tree = tree(right);
  // The maps also hold whether a name is a folder, so a file on one side and a folder of that name
  // on the other count as different, though the message lists only names.
  if (left_tree != right_tree) {
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the folders hold other files; Linux:";
    for (const auto& entry : left_tree) failure << " " << entry.first;
    failure << "; Windows:";
    for (const auto& entry : right_tree) failure << " " << entry.first;
    return failure;
  }
  // Walking the left side is enough, because both trees are known to be equal here.
  for (const auto& [name, is_folder] : left_tree) {
    if (is_folder) continue;
    ::testing::AssertionResult same = same_file(name, left + "/" + name, right + "/" + name);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

void expect_same(const Program& program, const Invocation& run, Prepare prepare) {
  Outcome on_linux = run_on_linux(program, run, prepare);
  Outcome on_windows = run_on_windows(program, run, prepare);
  std::string words = program.name;
  for (const std::string& arg : run.args) words += " " + arg;
  // A difference is recorded without ending the test, so a loop over programs goes on to the next
  // one.
  EXPECT_TRUE(same_outcome(on_linux, on_windows)) << words;
}

}  // namespace dictprep::windows
