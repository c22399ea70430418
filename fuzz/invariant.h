#pragma once

#include <string_view>

#include "memory_platform.h"

// A broken invariant stops the fuzzer with the reason and the bytes.
namespace dictprep::fuzzing {

[[noreturn]] void broken(std::string_view invariant);
[[noreturn]] void broken(std::string_view invariant, std::string_view expected, std::string_view actual);

inline void require(bool holds, std::string_view invariant) {
  if (!holds) broken(invariant);
}

inline void require_bytes(std::string_view expected, std::string_view actual, std::string_view invariant) {
  if (expected != actual) broken(invariant, expected, actual);
}

// A run that succeeded: status 0, `console` on standard output and `errors`
// on standard error, both as in memory (LF for CR LF).
void require_success(std::string_view program, int status, const testing::MemoryPlatform& platform,
                     std::string_view console, std::string_view errors = {});

}  // namespace dictprep::fuzzing
