#include "text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"

namespace dictprep {
namespace {

class RecordingSink : public ByteSink {
 public:
  explicit RecordingSink(std::size_t room = SIZE_MAX) : room_(room) {}
  bool write(const char* data, std::size_t size) override {
    ++writes;
    std::size_t fits = std::min(size, room_ - bytes.size());
    bytes.append(data, fits);
    return fits == size;
  }
  std::string bytes;
  int writes = 0;

 private:
  std::size_t room_;
};

TEST(TextWriter, EveryLfReachesTheSinkAsCrLf) {
  RecordingSink sink;
  TextWriter writer(sink);
  EXPECT_TRUE(writer.write_text("abc\n"));
  EXPECT_TRUE(writer.write_byte('\r'));
  EXPECT_TRUE(writer.write_byte('\n'));
  EXPECT_TRUE(writer.write_text(std::string("\n\0x\n", 4)));
  EXPECT_TRUE(writer.flush());
  EXPECT_BYTES(std::string("abc\r\n\r\r\n\r\n\0x\r\n", 14), sink.bytes);
}

TEST(TextWriter, BuffersUntilTheBlockIsFull) {
  RecordingSink sink;
  TextWriter writer(sink);
  std::string line(1000, 'z');
  line += '\n';
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    writer.write_text(line);
    expected += line.substr(0, 1000) + "\r\n";
  }
  EXPECT_LE(sink.writes, static_cast<int>(expected.size() / TextWriter::block_size) + 1);
  writer.flush();
  EXPECT_EQ(expected, sink.bytes);
}

TEST(TextWriter, TextLargerThanTheBlockPassesWhole) {
  RecordingSink sink;
  TextWriter writer(sink);
  std::string huge(3 * TextWriter::block_size, 'q');
  writer.write_text("a");
  writer.write_text(huge);
  writer.write_text("\n");
  writer.flush();
  EXPECT_EQ("a" + huge + "\r\n", sink.bytes);
}

TEST(TextWriter, AFailedWriteStaysFailedAndNothingFollowsIt) {
  RecordingSink sink(/*room=*/10);
  TextWriter writer(sink);
  writer.write_text("0123456789abcdef");
  EXPECT_FALSE(writer.flush());
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.write_text("more"));
  EXPECT_FALSE(writer.write_byte('x'));
  EXPECT_FALSE(writer.flush());
  EXPECT_EQ("0123456789", sink.bytes);
}

TEST(TextWriter, BytesPassUntranslated) {
  RecordingSink sink;
  TextWriter writer(sink);
  std::string huge(TextWriter::block_size + 3, '\n');
  EXPECT_TRUE(writer.write_text("a\n"));
  EXPECT_TRUE(writer.write_bytes("b\r\nc\n"));
  EXPECT_TRUE(writer.write_bytes(huge));
  EXPECT_TRUE(writer.write_text("d\n"));
  EXPECT_TRUE(writer.flush());
  EXPECT_BYTES("a\r\nb\r\nc\n" + huge + "d\r\n", sink.bytes);
}

TEST(AppendCrlf, TranslatesEachLf) {
  std::string out = "x";
  append_crlf(out, "\na\n\nb");
  EXPECT_EQ("x\r\na\r\n\r\nb", out);
}

}  // namespace
}  // namespace dictprep
