#include "console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"

namespace dictprep {
namespace {

class WriteLog : public ByteSink {
 public:
  bool write(const char* data, std::size_t size) override {
    writes.emplace_back(data, size);
    return true;
  }
  std::vector<std::string> writes;
};

TEST(Console, OnADeviceEachPrintIsOneWholeWrite) {
  WriteLog sink;
  Console console(sink, /*is_device=*/true);
  std::string long_line(600000, 'k');  // larger than any buffer of the frame
  console.print("\x1BM%s\n\n", {long_line});
  console.print("tail\n");
  ASSERT_EQ(2u, sink.writes.size());
  EXPECT_BYTES("\x1BM" + long_line + "\r\n\r\n", sink.writes[0]);
  EXPECT_BYTES("tail\r\n", sink.writes[1]);
}

TEST(Console, ReturnsTheCountBeforeCrLf) {
  WriteLog sink;
  Console console(sink, true);
  EXPECT_EQ(3u, console.print("a\n\n"));
  EXPECT_EQ(9u, console.print("%s|%d", {"ab", -12345}));
}

TEST(Console, ElsewhereItIsBufferedUntilFlushed) {
  WriteLog sink;
  Console console(sink, /*is_device=*/false);
  console.print("GLOSTAB  start\n");
  console.print("%s\n", {"line"});
  EXPECT_TRUE(sink.writes.empty());
  console.flush();
  ASSERT_EQ(1u, sink.writes.size());
  EXPECT_BYTES("GLOSTAB  start\r\nline\r\n", sink.writes[0]);
}

}  // namespace
}  // namespace dictprep
