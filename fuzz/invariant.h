#pragma once

#include <string_view>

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

}  // namespace dictprep::fuzzing
