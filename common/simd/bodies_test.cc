// The SSE2 body and the plain body of bytes16.h side by side, each held to
// what its operations mean byte by byte: a build uses one of them only, so
// only here does the other meet the same bytes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "bytes16.h"
#include "simd/portable.h"
#include "simd/sse2.h"

namespace dictprep {
namespace {

using Sixteen = std::array<unsigned char, 16>;

// The operations that take no Bytes16 and so cannot be told apart by
// overloading; the others are called alike for both bodies.
struct Sse2Body {
  static constexpr const char* name = "SSE2";
  static simd::sse2::Bytes16 load(const char* from) { return simd::sse2::load(from); }
  static simd::sse2::Bytes16 loadu(const char* from) { return simd::sse2::loadu(from); }
  static simd::sse2::Bytes16 set1(char byte) { return simd::sse2::set1(byte); }
};
struct PortableBody {
  static constexpr const char* name = "portable";
  static simd::portable::Bytes16 load(const char* from) { return simd::portable::load(from); }
  static simd::portable::Bytes16 loadu(const char* from) { return simd::portable::loadu(from); }
  static simd::portable::Bytes16 set1(char byte) { return simd::portable::set1(byte); }
};

using namespace simd::sse2;
using namespace simd::portable;

template <typename Bytes16>
Sixteen stored(Bytes16 bytes) {
  Sixteen out;
  storeu(reinterpret_cast<char*>(out.data()), bytes);
  return out;
}

unsigned top_bits_of(const Sixteen& bytes) {
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= static_cast<unsigned>(bytes[i] >= 0x80) << i;
  return bits;
}

// Every byte value at every place: the 256 values in order, and again
// turned by seven places so that each meets another place.
std::array<Sixteen, 32> every_byte_everywhere() {
  std::array<Sixteen, 32> chunks;
  for (unsigned c = 0; c < 16; ++c) {
    for (unsigned i = 0; i < 16; ++i) {
      chunks[c][i] = static_cast<unsigned char>(16 * c + i);
      chunks[16 + c][i] = static_cast<unsigned char>(16 * c + (i + 7) % 16);
    }
  }
  return chunks;
}

template <typename Body>
class Bytes16Body : public ::testing::Test {};
using Bodies = ::testing::Types<Sse2Body, PortableBody>;
class BodyName {
 public:
  template <typename Body>
  static std::string GetName(int) { return Body::name; }
};
TYPED_TEST_SUITE(Bytes16Body, Bodies, BodyName);

TYPED_TEST(Bytes16Body, ComparesAndCombinesEachByteAlone) {
  using Body = TypeParam;
  for (const Sixteen& chunk : every_byte_everywhere()) {
    auto bytes = Body::loadu(reinterpret_cast<const char*>(chunk.data()));
    EXPECT_EQ(chunk, stored(bytes));
    EXPECT_EQ(top_bits_of(chunk), top_bits(bytes));
    for (int value = 0; value < 256; ++value) {
      const auto byte = static_cast<unsigned char>(value);
      auto same = Body::set1(static_cast<char>(byte));
      Sixteen equal, either, both;
      for (unsigned i = 0; i < 16; ++i) {
        equal[i] = chunk[i] == byte ? 0xFF : 0;
        either[i] = static_cast<unsigned char>(chunk[i] | byte);
        both[i] = static_cast<unsigned char>(chunk[i] & byte);
      }
      ASSERT_EQ(equal, stored(eq(bytes, same))) << "byte " << value;
      ASSERT_EQ(top_bits_of(equal), top_bits(eq(bytes, same))) << "byte " << value;
      ASSERT_EQ(either, stored(bit_or(bytes, same))) << "byte " << value;
      ASSERT_EQ(both, stored(bit_and(bytes, same))) << "byte " << value;
    }
  }
}

TYPED_TEST(Bytes16Body, LoadsAndStoresSixteenBytesExactly) {
  using Body = TypeParam;
  alignas(16) char source[48];
  for (unsigned i = 0; i < sizeof source; ++i) source[i] = static_cast<char>(i * 37 + 1);
  EXPECT_EQ(0, std::memcmp(source + 16, stored(Body::load(source + 16)).data(), 16));
  for (unsigned offset = 0; offset < 16; ++offset) {
    char target[48];
    std::memset(target, '#', sizeof target);
    storeu(target + offset, Body::loadu(source + offset));
    for (unsigned i = 0; i < sizeof target; ++i) {
      bool copied = i >= offset && i < offset + 16;
      ASSERT_EQ(copied ? source[i] : '#', target[i]) << "offset " << offset << ", byte " << i;
    }
  }
}

// The line reader's step for line feeds and byte 26 together: with bit 4
// set, both are 0x1A, and no other byte is.
TYPED_TEST(Bytes16Body, FindsLineFeedsAndByte26InOneComparison) {
  using Body = TypeParam;
  std::array<Sixteen, 32> chunks = every_byte_everywhere();
  const char* bytes = reinterpret_cast<const char*>(chunks.data());
  for (unsigned block = 0; block < sizeof chunks / 64; ++block) {
    const char* at = bytes + 64 * block;
    std::uint64_t expected = 0;
    for (unsigned i = 0; i < 64; ++i) expected |= std::uint64_t{at[i] == '\n' || at[i] == '\x1A'} << i;
    std::uint64_t found = 0;
    for (unsigned i = 0; i < 4; ++i) {
      auto chunk = Body::loadu(at + 16 * i);
      found |= std::uint64_t{top_bits(eq(bit_or(chunk, Body::set1(0x10)), Body::set1(0x1A)))} << (16 * i);
    }
    EXPECT_EQ(expected, found) << "block " << block;
    EXPECT_EQ(expected, bytes16::bits_of_64(at, [](bytes16::Bytes16 chunk) {
                return bytes16::top_bits(bytes16::eq(bytes16::bit_or(chunk, bytes16::set1(0x10)), bytes16::set1(0x1A)));
              })) << "block " << block << ", in the build's own body";
  }
}

}  // namespace
}  // namespace dictprep
