/*
 * Generates one long byte sequence in blocks of about 1 MiB, and either streams it to a file or
 * checks a file against it. Writer and checker draw on the same generator, so they agree on the
 * bytes, and an empty block ends the sequence for both. A separate helper reads the process's
 * resident size from /proc.
 */
#include "pattern_file.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "bytes.h"

namespace dictprep::faults {

namespace {

// Hands out the repeated form a block at a time.
class RepeatedBytes {
 public:
  RepeatedBytes(const std::string& before, const std::string& unit, std::size_t count, const std::string& after)
      : before_(before), unit_(unit), count_(count), after_(after) {}

  // The next bytes, empty at the end.
  std::string next() {
    std::string block;
    if (!before_done_) {
      block = before_;
      before_done_ = true;
    }
    // Units go in whole, so a block may run past 1 MiB: 3-byte units with nothing before them stop
    // at 1048578 bytes.
    while (block.size() < (1 << 20) && count_ > 0) {
      block += unit_;
      --count_;
    }
    // A full block leaves the tail to the next call; a block is empty only once everything has
    // been handed out.
    if (count_ == 0 && !after_done_ && block.size() < (1 << 20)) {
      block += after_;
      after_done_ = true;
    }
    return block;
  }

 private:
  // References, not copies: the caller's strings must outlive this object.
  const std::string& before_;
  const std::string& unit_;
  std::size_t count_;
  const std::string& after_;
  bool before_done_ = false;
  bool after_done_ = false;
};

}  // namespace

void write_repeated(const std::string& path, const std::string& before, const std::string& unit,
                    std::size_t count, const std::string& after) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  RepeatedBytes bytes(before, unit, count, after);
  for (std::string block = bytes.next(); !block.empty(); block = bytes.next()) {
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  // Flushing first brings out a write error still hidden in the stream's buffer.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

::testing::AssertionResult file_is_repeated(const std::string& path, const std::string& before,
                                            const std::string& unit, std::size_t count, const std::string& after) {
  std::ifstream in(path, std::ios::binary);
  RepeatedBytes expected_bytes(before, unit, count, after);
  std::size_t offset = 0;
  std::string got;
  for (std::string expected = expected_bytes.next();; expected = expected_bytes.next()) {
    // Past the expected end one more byte is asked for, so a file that is too long fails too.
    got.resize(expected.empty() ? 1 : expected.size());
    in.read(got.data(), static_cast<std::streamsize>(got.size()));
    got.resize(static_cast<std::size_t>(in.gcount()));
    if (expected.empty() && got.empty()) return ::testing::AssertionSuccess();
    if (got != expected) {
      std::size_t at = 0;
      while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
      std::size_t from = at < 32 ? 0 : at - 32;
      return ::testing::AssertionFailure()
             << path << " differs at offset " << offset + at << "\nexpected:\n"
             << testkit::hexdump(std::string_view(expected).substr(from, 64)) << "actual:\n"
             << testkit::hexdump(std::string_view(got).substr(std::min(from, got.size()), 64));
    }
    offset += got.size();
  }
}

long own_resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // Pages to KiB: with 4096-byte pages, 500 resident pages give 2000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace dictprep::faults
