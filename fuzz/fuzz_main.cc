// The entry libFuzzer calls; each target defines `check`.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dictprep::fuzzing::FuzzInput input(data, size);
  dictprep::fuzzing::check(input);
  return 0;
}
