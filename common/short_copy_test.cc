/*
 * Checks the copy helpers against buffers whose bytes behind the text have a known value, so that
 * a stray write or missing padding shows up.
 */
#include "short_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"

namespace dictprep {
namespace {

std::string numbered(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Every length around the steps of the copy: the bytes of the text arrive,
// and nothing beyond the spill bytes is touched.
TEST(CopySpilling, CopiesTheTextAndWritesNoFurtherThanTheSpillBytes) {
  // At 65 bytes the SSE2 loop makes two rounds and writes 128 bytes, still below index 129, where
  // the untouched tail starts.
  for (std::size_t size : {0u, 1u, 15u, 16u, 63u, 64u, 65u, 127u, 128u, 129u, 1000u}) {
    std::string from = numbered(size) + std::string(spill_bytes, '#');
    std::string to(size + 2 * spill_bytes, '.');
    char* end = copy_spilling(to.data(), from.data(), size);
    EXPECT_EQ(to.data() + size, end) << size;
    EXPECT_BYTES(numbered(size), to.substr(0, size)) << size;
    EXPECT_EQ(std::string(spill_bytes, '.'), to.substr(size + spill_bytes)) << size;
  }
}

TEST(PaddedCopy, KeepsTheLineWithRoomBehindItInOneReusedBuffer) {
  std::string copy;
  const std::string long_line = numbered(300) + std::string(spill_bytes, '\n');
  const std::string short_line = "Hund\n" + std::string(spill_bytes, '\n');
  // The 300-byte line comes first so that the buffer is already large enough for the 5-byte one.
  EXPECT_EQ(numbered(300), padded_copy(copy, std::string_view(long_line).substr(0, 300)));
  const char* buffer = copy.data();
  std::string_view kept = padded_copy(copy, std::string_view(short_line).substr(0, 5));
  EXPECT_EQ("Hund\n", kept);
  EXPECT_EQ(buffer, kept.data());  // no new allocation for a shorter line
  EXPECT_GE(copy.size(), kept.size() + spill_bytes);
}

TEST(Padded, GivesTheTextWithRoomBehindIt) {
  // The literal is split before the e, which would otherwise be read as a further digit of the hex
  // escape.
  std::string text = "Stra\xDF" "e\n";
  std::string_view view = padded(text);
  EXPECT_EQ("Stra\xDF" "e\n", view);
  EXPECT_EQ(view.size() + spill_bytes, text.size());
}

}  // namespace
}  // namespace dictprep
