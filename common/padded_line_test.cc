/*
 * Checks that a PaddedLineBuffer reuses its memory and has writable spill bytes behind its room,
 * and that parts cut from a PaddedLine hold the right bytes.
 */
#include "padded_line.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"

namespace dictprep {
namespace {

TEST(PaddedLineBuffer, KeepsALineWithRoomBehindItInOneReusedBuffer) {
  constexpr std::size_t long_size = 300;
  PaddedLineBuffer source;
  char* room = source.room(long_size);
  std::string long_line(long_size, 'L');
  long_line.copy(room, long_size);
  PaddedLine long_read = source.line_up_to(room + long_size);

  PaddedLineBuffer kept;
  PaddedLine long_kept = kept.keep(long_read);
  EXPECT_BYTES(long_line, long_kept.text());
  // Noted before the second keep(), which overwrites the bytes that `long_kept` points to.
  const char* kept_at = long_kept.data();
  room = source.room(5);
  std::string("Hund\n").copy(room, 5);
  PaddedLine short_kept = kept.keep(source.line_up_to(room + 5));
  EXPECT_BYTES("Hund\n", short_kept.text());
  // The capacity is still 300 from the first line, and 5 bytes fit in it.
  EXPECT_EQ(kept_at, short_kept.data()) << "no new buffer for a shorter line";
}

// The bytes behind a line are data the buffer owns: written in full, no
// sanitizer or guard page may object.
TEST(PaddedLineBuffer, TheRoomHasItsSpillBytesBehindIt) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
    PaddedLineBuffer buffer;
    char* room = buffer.room(size);
    // For size 0 the room is the block of spill_bytes that the buffer starts with, since room(0)
    // allocates nothing.
    std::string(size + spill_bytes, 'x').copy(room, size + spill_bytes);
    EXPECT_EQ(size, buffer.line_up_to(room + size).size());
  }
}

TEST(PaddedLine, PartsOfALineAreLinesToo) {
  PaddedLineBuffer buffer;
  char* room = buffer.room(10);
  std::string("Apfel\tx y\n").copy(room, 10);
  PaddedLine line = buffer.line_up_to(room + 10);
  EXPECT_EQ("Apfel", line.first(5).text());
  EXPECT_EQ("x y\n", line.from(6).text());
  // An offset equal to the size is allowed: the part is empty and points at the spill bytes.
  EXPECT_EQ("", line.from(10).text());
  EXPECT_EQ('\n', line.back());
  EXPECT_TRUE(PaddedLine().empty());
}

}  // namespace
}  // namespace dictprep
