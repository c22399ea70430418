// Bad input, end to end, for every program: whatever the bytes, each run
// gives the result the model works out, ends, and takes memory by its
// longest line only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bytes.h"
#include "pattern_file.h"
#include "programs.h"
#include "umlaut_spelling.h"

namespace dictprep::faults {
namespace {

using namespace std::string_literals;
using testkit::TempDir;
namespace exit_status = testkit::exit_status;

struct Argv {
  std::vector<std::string> args;
  std::vector<std::string> inputs;  // the bytes of each input argument
};

// Every input argument names `input`; the outputs are fresh files.
Argv arguments_for(const Program& program, const TempDir& dir, const std::string& input_name,
                   const std::string& input_bytes) {
  Argv argv;
  for (std::size_t i = 0; i < program.files().size(); ++i) {
    if (program.files()[i].output) {
      argv.args.push_back(dir.file("out" + std::to_string(i + 1)));
    } else {
      argv.args.push_back(input_name);
      argv.inputs.push_back(input_bytes);
    }
  }
  return argv;
}

std::string random_bytes() {
  constexpr std::uint32_t seed = 20240501;
  constexpr int size = 64 * 1024;
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  for (int i = 0; i < size; ++i) {
    int value = byte(generator);
    bytes += static_cast<char>(value == 26 ? 27 : value);  // byte 26 has cases of its own
  }
  return bytes;
}

struct BadInput {
  const char* name;
  std::string bytes;
};

const std::vector<BadInput>& bad_inputs() {
  static const std::vector<BadInput> inputs{
      {.name = "random bytes", .bytes = random_bytes()},
      {.name = "NUL bytes", .bytes = "A\0b\r\n(m.)\0x\r\n\0\r\n\0\0 \0\t\0\r\n\0"s},
      {.name = "lone CRs", .bytes = "a\rb\r\n(f.)\r\r\n\r\rc\r\r\n\r"},
      {.name = "byte 26 first", .bytes = "\x1A" "Hund\r\n(m.)dog\r\n"},
      {.name = "byte 26 in the middle", .bytes = "Hund\r\n(m.)do\x1Ag\r\nKatze\r\n(f.)cat\r\n"},
      {.name = "only line feeds", .bytes = std::string(1000, '\n')},
      {.name = "only CR LF pairs", .bytes = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
      {.name = "invalid Shift-JIS", .bytes = "\x82\r\n\x81\n\xFF\xFE\xA0\x80\xFD\r\n\x82\x0D\x0A\xE4\x7F\r\n\x81"},
      {.name = "no final line feed", .bytes = "M\xFCller\r\n(m.)miller"},
      {.name = "empty", .bytes = ""},
  };
  return inputs;
}

void expect_outcome(const Program& program, const Argv& argv, const testkit::ProcessResult& result,
                    const std::string& input_bytes) {
  Outcome expected = program.outcome(argv.inputs, argv.args);
  EXPECT_EQ(expected.status, result.status);
  EXPECT_BYTES(expected.out, result.out);
  EXPECT_BYTES(expected.err, result.err);
  for (int k : program.output_arguments()) {
    const std::string& name = argv.args[static_cast<std::size_t>(k - 1)];
    auto file = expected.files.find(k);
    if (file == expected.files.end()) {
      EXPECT_NE(0, access(name.c_str(), F_OK)) << "argument " << k << " was created";
    } else {
      EXPECT_BYTES(file->second, testkit::read_file(name)) << "argument " << k;
    }
  }
  EXPECT_BYTES(input_bytes, testkit::read_file(argv.args[0]));
}

TEST(BadInput, EveryProgramGivesWhatItsModelGives) {
  for (const BadInput& input : bad_inputs()) {
    for (const Program& program : programs()) {
      SCOPED_TRACE(program.name() + " on " + input.name);
      TempDir dir;
      std::string in = dir.write("in", input.bytes);
      Argv argv = arguments_for(program, dir, in, input.bytes);
      testkit::ProcessOptions options;
      options.patience = std::chrono::seconds(60);
      expect_outcome(program, argv, run(program, argv.args, options), input.bytes);
    }
  }
}

// The model's result for `unit` repeated: what comes before the
// repeated part, the part, and what follows, found from two and three
// repeats and checked against a third.
struct Repeated {
  std::string before, unit, after;
};

Repeated repeated_form(const std::string& one, const std::string& two, const std::string& three) {
  std::size_t grown = two.size() - one.size();
  std::size_t same = 0;
  while (same < one.size() && one[same] == two[same]) ++same;
  for (std::size_t split = std::min(same, one.size()) + 1; split-- > 0;) {
    if (two.compare(split + grown, std::string::npos, one, split) != 0) continue;
    Repeated form{one.substr(0, split), two.substr(split, grown), one.substr(split)};
    if (form.before + form.unit + form.unit + form.after == three) return form;
  }
  ADD_FAILURE() << "no repeated form";
  return {};
}

#if defined(FAULTS_UNDER_SANITIZERS)
// The sanitizers' own memory makes a peak meaningless and their speed makes
// 100 MB slow; the cases keep their shape at a smaller size.
constexpr std::size_t large = 8'000'000;
constexpr bool measures_memory = false;
#else
constexpr std::size_t large = 100'000'000;
constexpr bool measures_memory = true;
#endif

constexpr long mib = 1024;  // in KiB
// The program itself, its libraries and its small buffers.
constexpr long base_memory = 16 * mib;

struct LargeInput {
  const char* name;
  std::string unit;  // repeated to `large` bytes
  bool one_line;     // a single line: memory may grow with it
  std::vector<std::string> programs;  // empty: all
};

TEST(BadInput, LargeInputsTakeMemoryByTheLongestLineOnly) {
  const LargeInput cases[] = {
      {.name = "a 100 MB line without line feed",
       .unit = "strasseMuellerKatze\x82\xA0",
       .one_line = true,
       .programs = {}},
      // UMLSWAP2 would show the whole line at every umlaut byte.
      {.name = "a 100 MB line of umlaut bytes",
       .unit = "a\xE4\xF6\xFC\xDF\xC4\xD6\xDCz",
       .one_line = true,
       .programs = {"GLOSTAB", "UMLSWAP3"}},
      {.name = "100 MB of short lines", .unit = "Stra\xDF" "e\r\n(f.)\x93\xB9\r\n", .one_line = false, .programs = {}},
  };
  TempDir dir;
  for (const LargeInput& c : cases) {
    std::size_t count = large / c.unit.size();
    std::string in = dir.file("large");
    write_repeated(in, "", c.unit, count, "");
    for (const Program& program : programs()) {
      if (!c.programs.empty() && std::find(c.programs.begin(), c.programs.end(), program.name()) == c.programs.end()) {
        continue;
      }
      SCOPED_TRACE(program.name() + " on " + c.name);
      Argv argv = arguments_for(program, dir, in, "");
      testkit::ProcessOptions options;
      options.out_file = dir.file("console");
      options.patience = std::chrono::seconds(120);
      options.measure_peak = measures_memory;
      long before = own_resident_kib();
      testkit::ProcessResult result = run(program, argv.args, options);
      ASSERT_EQ(exit_status::success, result.status);
      EXPECT_EQ("", result.err.substr(0, 200));

      // The same input at one, two and three repeats, through the model.
      std::vector<Outcome> small;
      for (int n = 1; n <= 3; ++n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) bytes += c.unit;
        small.push_back(program.outcome(std::vector<std::string>(argv.inputs.size(), bytes), argv.args));
      }
      auto expect_repeated = [&](const std::string& path, const std::string& one, const std::string& two,
                                 const std::string& three, const std::string& what) {
        Repeated form = repeated_form(one, two, three);
        EXPECT_TRUE(file_is_repeated(path, form.before, form.unit, count - 1, form.after)) << what;
      };
      expect_repeated(dir.file("console"), small[0].out, small[1].out, small[2].out, "standard output");
      for (int k : program.output_arguments()) {
        expect_repeated(argv.args[static_cast<std::size_t>(k - 1)], small[0].files[k], small[1].files[k],
                        small[2].files[k], "argument " + std::to_string(k));
      }
      if (measures_memory && c.one_line) {
        // A reader's block grows by doubling, so it may hold up to half as
        // much again as its line.
        double line = static_cast<double>(large) / 1024;
        const std::string spelled = testkit::spelled_out(c.unit);
        double converted = line * static_cast<double>(spelled.size()) / static_cast<double>(c.unit.size());
        bool changes = spelled != c.unit;
        double kept = program.holds == Holds::group_line                ? line
                      : program.holds == Holds::built_line             ? converted
                      : program.holds == Holds::changed_line && changes ? converted
                                                                        : 0;
        double bound = 1.5 * line * static_cast<double>(argv.inputs.size()) + kept + base_memory;
        EXPECT_LE(static_cast<double>(result.peak_kib), bound)
            << "peak " << result.peak_kib / mib << " MiB; the test itself held " << before / mib << " MiB";
      }
      if (measures_memory && !c.one_line) {
        EXPECT_LE(result.peak_kib, base_memory) << "peak " << result.peak_kib / mib << " MiB";
      }
    }
  }
}

}  // namespace
}  // namespace dictprep::faults
