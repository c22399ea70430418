#include "key_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "padded_text.h"

namespace dictprep {
namespace {

using testkit::PaddedText;

constexpr std::size_t none = std::string_view::npos;
constexpr std::size_t vector_size = 16;  // the bytes one scan step looks at

struct ScanCase {
  std::string text;
  std::size_t at;
};

TEST(FindTabOrBlank, FindsTheFirstOfEither) {
  const ScanCase cases[] = {
      {.text = "", .at = none},
      {.text = "Apfel\tapple", .at = 5},
      {.text = "Apfel apple", .at = 5},
      {.text = "Apfel x\ty", .at = 5},
      {.text = "\tApfel", .at = 0},
      {.text = "Apfel\x81\x40rot", .at = none},                  // a full-width blank is no blank
      {.text = std::string(vector_size, 'k') + " g", .at = vector_size},
      {.text = std::string(vector_size + 3, 'k') + "\t", .at = vector_size + 3},  // in the last, overlapping step
      {.text = std::string("A\0b c", 5), .at = 3},
      // Where a padded line's steps of 32 begin and end.
      {.text = std::string(31, 'k') + "\t", .at = 31},
      {.text = std::string(32, 'k') + " ", .at = 32},
      {.text = std::string(33, 'k') + "\t", .at = 33},
      {.text = std::string(63, 'k') + " x", .at = 63},
      {.text = std::string(64, 'k') + "\t", .at = 64},
      {.text = std::string(32, 'k'), .at = none},
      {.text = std::string(64, 'k'), .at = none},
      {.text = std::string(100, 'k'), .at = none},
  };
  // Each case as a text of its own and as a padded line with blanks behind
  // it, which only a scan past the end would find.
  for (const ScanCase& c : cases) {
    EXPECT_EQ(c.at, find_tab_or_blank(std::string_view(c.text))) << c.text;
    PaddedText line(c.text, ' ');
    EXPECT_EQ(c.at, find_tab_or_blank(line.line())) << c.text << ", as a padded line";
  }
}

struct SameBytesCase {
  std::string a;
  std::string b;
  bool same;
};

// Each pair with other bytes behind each line, which only a comparison past
// the ends would see.
TEST(SameBytes, ComparesTheLinesBytesOnly) {
  const std::string sixteen(vector_size, 'k');
  const SameBytesCase cases[] = {
      {.a = "", .b = "", .same = true},
      {.a = "Apfel", .b = "Apfel", .same = true},
      {.a = "Apfel", .b = "Apfeu", .same = false},
      {.a = "Apfel", .b = "Apfel\n", .same = false},
      {.a = "\x82\xA0" "A", .b = "\x82\xA1" "A", .same = false},
      {.a = sixteen, .b = sixteen, .same = true},
      {.a = sixteen, .b = sixteen.substr(1) + "j", .same = false},  // the last byte of one step
      {.a = sixteen + "x", .b = sixteen + "x", .same = true},
      {.a = sixteen + "x", .b = sixteen + "y", .same = false},
      {.a = std::string("A\0b", 3), .b = std::string("A\0c", 3), .same = false},
  };
  for (const SameBytesCase& c : cases) {
    PaddedText a(c.a, 'x'), b(c.b, 'y');
    EXPECT_EQ(c.same, same_bytes(a.line(), b.line())) << c.a << " | " << c.b;
    EXPECT_EQ(c.same, same_bytes(b.line(), a.line())) << c.b << " | " << c.a;
  }
}

}  // namespace
}  // namespace dictprep
