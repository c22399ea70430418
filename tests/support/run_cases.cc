/*
 * Runs one table row on a fresh MemoryPlatform and compares what the run left with what the row
 * expects.
 */
#include "run_cases.h"

#include <gtest/gtest.h>

#include "bytes.h"
#include "row_filter.h"

namespace dictprep::testkit {

void expect_run(Entry entry, const RunCase& c) {
  if (!row_selected(c.name)) return;
  SCOPED_TRACE(c.name);
  MemoryPlatform platform;
  c.setup(platform);
  EXPECT_EQ(c.status, platform.run(entry, c.words));
  EXPECT_BYTES(dos(c.out), platform.out);
  EXPECT_BYTES(dos(c.err), platform.err);
  // Compares the whole map, so the inputs that setup made must be listed too.
  EXPECT_EQ(c.files, platform.files);
}

void expect_writes(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  // Stops here on unequal counts, as the loop indexes both vectors.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_BYTES(expected[i], actual[i]) << "write " << i;
  }
}

}  // namespace dictprep::testkit
