#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a fuzz target reads its choices and its files from the fuzzer's bytes.
namespace dictprep::fuzzing {

// Takes control bytes and parts from the front of the fuzzer's input. Past
// its end every byte is 0 and every part empty, so any input is a case.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    auto value = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
  }
  // Up to 65535 bytes, their count in the two bytes before them.
  std::string_view part() {
    std::size_t size = byte();
    size |= std::size_t{byte()} << 8;
    std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
  }
  std::string_view rest() {
    std::string_view taken = rest_;
    rest_ = {};
    return taken;
  }

 private:
  std::string_view rest_;
};

// The largest result of one read() of a file: 1 to 255 bytes, or for 0
// whatever the reader asks for.
inline std::size_t read_size(std::uint8_t byte) { return byte == 0 ? std::size_t{1} << 20 : byte; }

// The rest of the input as a file; for one control byte in sixteen behind
// lines that carry it over the edge of the reader's or the writer's block:
// one long line (longer than a block for some), or many short ones.
std::string line_file(FuzzInput& input);

// Runs one case and stops the process at a broken invariant; each target
// defines its own.
void check(FuzzInput& input);

}  // namespace dictprep::fuzzing
