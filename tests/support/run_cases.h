#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "memory_platform.h"

namespace dictprep::testing {

using Entry = int (*)(Platform&, int, char* const*);

// One in-process run and everything it leaves: both console streams (memory
// form, LF), the status, and every file afterwards as on disk.
struct RunCase {
  const char* name;
  std::vector<std::string> words;
  std::function<void(MemoryPlatform&)> setup;
  std::string out;
  std::string err;
  int status;
  std::map<std::string, std::string> files;
};

void expect_run(Entry entry, const RunCase& c);

// The write() calls a console stream got, one by one.
void expect_writes(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

// The largest result of one read() of a file: whatever the reader asks for,
// or a single byte, which splits every CR LF and every line across reads.
inline constexpr std::size_t reads_as_asked = std::size_t{1} << 20;
inline constexpr std::size_t one_byte_reads = 1;

// `check(c, platform)` for every case at each of the two read sizes, each on a
// fresh platform whose files answer reads of at most that size.
template <typename Case, typename Check>
void for_each_case_at_every_read_size(const std::vector<Case>& cases, Check check) {
  for (std::size_t max_read : {reads_as_asked, one_byte_reads}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", reads of at most " + std::to_string(max_read));
      MemoryPlatform platform;
      platform.max_read = max_read;
      check(c, platform);
    }
  }
}

}  // namespace dictprep::testing
