#include "glostab.h"

#include <gtest/gtest.h>

#include "bytes.h"
#include "memory_platform.h"
#include "process.h"

namespace dictprep {
namespace {

using testing::MemoryPlatform;

TEST(GlostabRun, WritesOneRecordPerPair) {
  MemoryPlatform platform;
  platform.files["pairs"] = "\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\n";
  EXPECT_EQ(0, platform.run(glostab_main, {"glostab", "pairs", "records"}));
  EXPECT_BYTES("u^bung\t\tf\t\x97\xFB\x8F\x4B\r\n", platform.files["records"]);
}

TEST(GlostabBinary, RunsOnRealFiles) {
  testing::TempDir dir;
  dir.write("pairs", "Hund\r\n(m.)\x8C\xA2\r\n");
  auto result = testing::run_process(GLOSTAB_PATH, {dir.file("pairs"), dir.file("records")});
  EXPECT_EQ(0, result.status);
  EXPECT_BYTES("hund\t\tm\t\x8C\xA2\r\n", dir.read("records"));
}

}  // namespace
}  // namespace dictprep
