// The portable decoder against what the Linux terminal has always shown:
// glibc's iconv "CP932", with one U+FFFD for each byte it does not take.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "bytes.h"
#include "console_render.h"
#include "console_unicode.h"
#include "shift_jis.h"

namespace dictprep {
namespace {

// The reference side: decode() gives the code points expected of decoded(), and utf8() the bytes
// expected of rendered().
class ByIconv {
 public:
  ByIconv() : decoder_(iconv_open("UTF-32LE", "CP932")), encoder_(iconv_open("UTF-8", "UTF-32LE")) {}
  ~ByIconv() {
    iconv_close(decoder_);
    iconv_close(encoder_);
  }

  // iconv stops at the first byte it cannot take, with the pointers and counts moved past what it
  // has converted, so the loop puts one U+FFFD there, skips that single byte and goes on behind
  // it.
  std::u32string decode(std::string_view text) {
    // Room enough, since each code point or U+FFFD uses up at least one byte.
    std::u32string units(text.size(), U'\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out = reinterpret_cast<char*>(units.data());
    std::size_t out_left = units.size() * 4;
    // Back to the initial state, as one decoder serves many texts and nothing may carry over.
    iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
    while (in_left > 0) {
      if (iconv(decoder_, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
      // EILSEQ is an invalid sequence, EINVAL a lead byte cut off by the end of the text; both get
      // the replacement.
      if (errno != EILSEQ && errno != EINVAL) ADD_FAILURE() << "iconv: " << std::strerror(errno);
      const char32_t replacement = U'\uFFFD';
      std::memcpy(out, &replacement, 4);
      out += 4;
      out_left -= 4;
      ++in;
      --in_left;
    }
    // The pair 81 40 gives one code point: of 2 units 4 bytes are left over, so 2 - 4 / 4 = 1
    // stays.
    units.resize(units.size() - out_left / 4);
    return units;
  }

  std::string utf8(std::u32string units) {
    std::string bytes(4 * units.size(), '\0');
    char* in = reinterpret_cast<char*>(units.data());
    std::size_t in_left = units.size() * 4;
    char* out = bytes.data();
    std::size_t out_left = bytes.size();
    if (iconv(encoder_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) ADD_FAILURE() << "iconv";
    bytes.resize(bytes.size() - out_left);
    return bytes;
  }

 private:
  iconv_t decoder_;
  iconv_t encoder_;
};

std::u32string decoded(std::string_view text) {
  std::u32string units;
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = at + text.size();
  while (at < end) {
    DecodedCharacter c = decode_shift_jis(at, end);
    units.push_back(c.code);
    at += c.size;
  }
  return units;
}

std::string rendered(std::string_view text) {
  std::string out(utf8_room(text.size()), '\0');
  out.resize(static_cast<std::size_t>(put_utf8_text(out.data(), {ConsolePartKind::shift_jis, text}) - out.data()));
  return out;
}

// Fails at the first difference only: there are 65,792 texts.
void expect_same(ByIconv& iconv, std::string_view text) {
  std::u32string expected = iconv.decode(text);
  ASSERT_EQ(expected, decoded(text)) << testkit::hexdump(text);
  ASSERT_BYTES(iconv.utf8(expected), rendered(text)) << testkit::hexdump(text);
}

TEST(ShiftJisAgainstIconv, EverySingleByteAndEveryPair) {
  ByIconv iconv;
  for (unsigned first = 0; first < 256; ++first) {
    std::string text(1, static_cast<char>(first));
    // A failed ASSERT leaves only the helper it stands in; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(expect_same(iconv, text));
    for (unsigned second = 0; second < 256; ++second) {
      text.resize(1);
      text.push_back(static_cast<char>(second));
      ASSERT_NO_FATAL_FAILURE(expect_same(iconv, text));
    }
  }
}

// Longer texts of lead, trail, katakana and ASCII bytes: where a character
// ends depends on all bytes before it.
TEST(ShiftJisAgainstIconv, RandomTexts) {
  // The space behind the last \xA0 also ends that escape, which would otherwise take the a as a
  // hex digit.
  const std::string alphabet = "\x81\x82\x9F\xE0\xEF\xF0\xFC\xFD\x80\xA0\xA1\xDF\x40\x5C\x7E\x7F\x9E\xA0 a\r\n";
  // A fixed seed, so a failing text comes up again in the next run.
  std::mt19937 random(14);
  ByIconv iconv;
  for (int i = 0; i < 20000; ++i) {
    std::string text(random() % 40, '\0');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ASSERT_NO_FATAL_FAILURE(expect_same(iconv, text));
  }
}

}  // namespace
}  // namespace dictprep
