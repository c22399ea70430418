#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "memory_platform.h"
#include "row_filter.h"

namespace dictprep::testkit {

// The largest read() results that matter: whole files, and single bytes,
// which split every CR LF and every line across reads and move every
// unfinished line in the reader's block.
inline constexpr std::size_t read_sizes[] = {std::size_t{1} << 20, 1};

// `check(platform)` at every read size, each on a fresh platform; a failure
// names the size.
template <typename Check>
void for_each_read_size(Check check) {
  for (std::size_t max_read : read_sizes) {
    SCOPED_TRACE("reads of at most " + std::to_string(max_read));
    MemoryPlatform platform;
    platform.max_read = max_read;
    check(platform);
  }
}

// `check(platform, c)` for every case at every read size, each on a fresh
// platform; a failure names the case and the size. DICTPREP_ROW picks rows.
template <typename Case, typename Check>
void for_each_case_at_each_read_size(const std::vector<Case>& cases, Check check) {
  for (const Case& c : cases) {
    if (!row_selected(c.name)) continue;
    SCOPED_TRACE(c.name);
    for_each_read_size([&](MemoryPlatform& platform) { check(platform, c); });
  }
}

}  // namespace dictprep::testkit
