/*
 * Checks the writer against a sink in memory that records every byte and can be given a limit, so
 * that a full disk needs no files. Several tests leave text in the buffer and then send a piece
 * that just fits or just does not, because order and failure reports depend on what happens when
 * the buffer gives way to a flush or a direct write.
 */
#include "text_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bytes.h"
#include "padded_text.h"

namespace dictprep {
namespace {

class RecordingSink : public ByteSink {
 public:
  explicit RecordingSink(std::size_t room = SIZE_MAX) : room_(room) {}
  bool write(const char* data, std::size_t size) override {
    ++writes;
    // A full sink keeps the part that fits and returns false. The recorded bytes never outgrow
    // room_, so the subtraction cannot wrap.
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
  EXPECT_TRUE(writer.write_text("\r"));
  EXPECT_TRUE(writer.write_text("\n"));
  EXPECT_TRUE(writer.write_text(std::string("\n\0x\n", 4)));
  EXPECT_TRUE(writer.flush());
  // An LF gains its CR even when a CR came just before it in another call, hence CR CR LF. The
  // four texts add up to 5 + 1 + 2 + 6 = 14 bytes; the length is given because a NUL would end the
  // literal.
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
  // 1000 lines of 1002 bytes make 1,002,000, less than the block's 1,048,576: the quotient is 0,
  // so at most one write may have happened.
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
  // The sixteen bytes only reach the buffer here; the flush is what meets the limit of ten.
  writer.write_text("0123456789abcdef");
  EXPECT_FALSE(writer.flush());
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.write_text("more"));
  EXPECT_FALSE(writer.write_text("x"));
  EXPECT_FALSE(writer.flush());
  EXPECT_EQ("0123456789", sink.bytes);
}

TEST(TextWriter, BytesPassUntranslated) {
  RecordingSink sink;
  TextWriter writer(sink);
  // All line feeds, so a translation on the way would show, and longer than the block, so put()
  // hands it to the sink directly.
  std::string huge(TextWriter::block_size + 3, '\n');
  EXPECT_TRUE(writer.write_text("a\n"));
  EXPECT_TRUE(writer.write_bytes("b\r\nc\n"));
  EXPECT_TRUE(writer.write_bytes(huge));
  EXPECT_TRUE(writer.write_text("d\n"));
  EXPECT_TRUE(writer.flush());
  EXPECT_BYTES("a\r\nb\r\nc\n" + huge + "d\r\n", sink.bytes);
}

// Writes `text` into room taken from the writer, scribbling over the spill
// bytes behind it as a program may.
bool write_in_room(TextWriter& writer, const std::string& text) {
  char* room = writer.reserve(text.size()).data();
  std::fill_n(room, text.size() + spill_bytes, '#');
  std::copy(text.begin(), text.end(), room);
  return writer.commit(room + text.size());
}

TEST(TextWriter, RoomKeepsTheOrderWithEveryOtherWriteAndAnySize) {
  RecordingSink sink;
  TextWriter writer(sink);
  const std::string huge(TextWriter::block_size + 5, 'h');
  const std::string filler(TextWriter::block_size - 3, 'f');  // the next room does not fit behind it
  EXPECT_TRUE(writer.write_text("a\n"));
  EXPECT_TRUE(write_in_room(writer, "bc"));
  EXPECT_TRUE(write_in_room(writer, ""));
  EXPECT_TRUE(writer.write_text("d"));
  EXPECT_TRUE(write_in_room(writer, huge));  // grows the block
  EXPECT_TRUE(writer.write_text("e\n"));
  // With the 3 bytes of e CR LF this fills the block exactly, so the five bytes that follow need a
  // flush before they get room.
  EXPECT_TRUE(writer.write_bytes(filler));
  EXPECT_TRUE(write_in_room(writer, "ghijk"));
  EXPECT_TRUE(writer.write_text(huge));
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ("a\r\nbcd" + huge + "e\r\n" + filler + "ghijk" + huge, sink.bytes);
}

// A block grown for one long text must not go on gathering text behind it:
// memory would then follow the file, not the longest line.
TEST(TextWriter, ABlockGrownForOneTextIsWrittenAndGivenBackAtItsCommit) {
  RecordingSink sink;
  TextWriter writer(sink);
  const std::string huge(TextWriter::block_size + 5, 'h');
  EXPECT_TRUE(writer.write_text("a"));
  EXPECT_TRUE(write_in_room(writer, huge));
  EXPECT_EQ("a" + huge, sink.bytes);
  EXPECT_TRUE(writer.write_bytes(std::string(TextWriter::block_size, 'b')));  // fills a plain block
  EXPECT_EQ("a" + huge, sink.bytes);
  // The block is exactly full, so this one byte forces it out and itself stays in the buffer.
  EXPECT_TRUE(writer.write_text("c"));
  EXPECT_EQ("a" + huge + std::string(TextWriter::block_size, 'b'), sink.bytes);
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ("a" + huge + std::string(TextWriter::block_size, 'b') + "c", sink.bytes);
}

TEST(TextWriter, AFailureIsReportedWhenTheRoomIsCommitted) {
  RecordingSink sink(/*room=*/4);
  TextWriter writer(sink);
  const std::string most(TextWriter::block_size - 1, 'm');
  EXPECT_TRUE(write_in_room(writer, most));
  EXPECT_FALSE(write_in_room(writer, "xy"));  // its room needs the failing flush
  EXPECT_TRUE(writer.failed());
  // Two bytes still count as used, so make_room() runs again and resets the count; otherwise the
  // room would end past the block's spill bytes.
  EXPECT_FALSE(write_in_room(writer, most));
  EXPECT_FALSE(writer.write_text("z"));
  EXPECT_FALSE(writer.flush());
  EXPECT_EQ("mmmm", sink.bytes);
}

TEST(TextWriter, LinesReadGoOutAsTheyCame) {
  RecordingSink sink;
  TextWriter writer(sink);
  const std::string huge(TextWriter::block_size + 5, 'h');  // past the buffer: written the long way
  // The empty line must add nothing, and the b without an LF must not gain one.
  for (const std::string& line : {std::string("a\n"), std::string(), std::string("b"), huge + "\n", std::string("c\n")}) {
    testkit::PaddedText padded(testkit::as_read(line), '\n');
    EXPECT_TRUE(writer.write(padded.line()));
  }
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ("a\r\nb" + huge + "\r\nc\r\n", sink.bytes);
}

}  // namespace
}  // namespace dictprep
