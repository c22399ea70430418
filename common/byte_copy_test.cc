#include "byte_copy.h"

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
TEST(CopyPadded, CopiesTheTextAndWritesNoFurtherThanTheSpillBytes) {
  for (std::size_t size : {0u, 1u, 15u, 16u, 63u, 64u, 65u, 127u, 128u, 129u, 1000u}) {
    std::string from = numbered(size) + std::string(spill_bytes, '#');
    std::string to(size + 2 * spill_bytes, '.');
    char* end = copy_padded(to.data(), from.data(), size);
    EXPECT_EQ(to.data() + size, end) << size;
    EXPECT_BYTES(numbered(size), to.substr(0, size)) << size;
    EXPECT_EQ(std::string(spill_bytes, '.'), to.substr(size + spill_bytes)) << size;
  }
}

// Each of the overlapping moves, and the edges between them: exactly the
// bytes of the text, not one more.
TEST(CopyBytes, CopiesExactlyTheTextAtEveryShortLength) {
  constexpr std::size_t longest_overlapping_move = 32;
  for (std::size_t size = 0; size <= longest_overlapping_move + 8; ++size) {
    std::string from = numbered(size);
    std::string to(size + 8, '.');
    char* end = copy_bytes(to.data(), from.data(), size);
    EXPECT_EQ(to.data() + size, end) << size;
    EXPECT_BYTES(from + std::string(8, '.'), to) << size;
  }
}

}  // namespace
}  // namespace dictprep
