/*
 * Reports a broken invariant on standard error and aborts, which libFuzzer takes as a crash of the
 * current input.
 */
#include "invariant.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_text.h"

namespace dictprep::fuzzing {

namespace {

// The bytes around the first difference: the whole of a large file would
// bury it.
std::string around(std::string_view bytes, std::size_t at) {
  // Starts on a multiple of 16, 64 to 79 bytes before the difference: for 100, 36 / 16 * 16 = 32.
  std::size_t from = at < 64 ? 0 : (at - 64) / 16 * 16;
  std::string shown = testkit::hexdump(bytes.substr(from, 160));
  return "from offset " + std::to_string(from) + " of " + std::to_string(bytes.size()) + ":\n" + shown;
}

}  // namespace

void broken(std::string_view invariant) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(invariant.size()), invariant.data());
  std::abort();
}

void broken(std::string_view invariant, std::string_view expected, std::string_view actual) {
  // Stops at the shorter end: "ab" against "abc" gives 2. So `at` is never past either text, and
  // the substr in `around` cannot throw.
  std::size_t at = static_cast<std::size_t>(
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin());
  std::string report = "expected " + around(expected, at) + "actual " + around(actual, at);
  std::fprintf(stderr, "broken: %.*s (first difference at byte %zu)\n%s", static_cast<int>(invariant.size()),
               invariant.data(), at, report.c_str());
  std::abort();
}

}  // namespace dictprep::fuzzing
