/*
 * Checks how format_pieces cuts a format and its values into pieces. append_formatted joins the
 * pieces to a string, so the tests that use it compare finished text only. The last test keeps the
 * pieces apart and also checks what the callback learns about the source of each.
 */
#include "byte_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dictprep {
namespace {

// The formatted text appended to `out`.
void append_formatted(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  format_pieces(format, args, [&](std::string_view piece, const FormatArg*) { out.append(piece); });
}

TEST(AppendFormatted, ReplacesConversionsInOrder) {
  std::string out = "old";
  append_formatted(out, "%d: '%s'\n", {-42, "name"});
  EXPECT_EQ("old-42: 'name'\n", out);
}

TEST(AppendFormatted, DataIsNeverAFormat) {
  std::string out;
  append_formatted(out, "[%s]", {"%s%d%n%%"});
  EXPECT_EQ("[%s%d%n%%]", out);
}

TEST(AppendFormatted, ByteStringsKeepTheirNulBytes) {
  std::string out;
  // The length is given because a string built from the bare literal would end at the NUL.
  std::string data("a\0b", 3);
  append_formatted(out, "<%s>", {std::string_view(data)});
  EXPECT_EQ(std::string("<a\0b>", 5), out);
}

TEST(AppendFormatted, OtherPercentsAndMissingValuesStandForThemselves) {
  std::string out;
  // The one value goes to %s: %x takes none, %d finds none left, and the last % has no letter
  // behind it.
  append_formatted(out, "100% %x %s %d%", {"only"});
  EXPECT_EQ("100% %x only %d%", out);
}

TEST(AppendFormatted, NumbersAtTheirLimits) {
  std::string out;
  // The lowest value is a difference because 9223372036854775808 does not fit in a long long.
  append_formatted(out, "%d %d %d", {0, 2147483647LL, -9223372036854775807LL - 1});
  EXPECT_EQ("0 2147483647 -9223372036854775808", out);
}

TEST(FormatPieces, EachValueComesWithItsKind) {
  struct Piece {
    std::string text;
    bool is_literal;
    bool is_headword = false;
    int argument = 0;
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> pieces;
  format_pieces("+%s '%s' '%s' %d\n", {Headword{"K\xE4se"}, FileName{"in.txt", 2}, "gloss", 7},
                [&](std::string_view piece, const FormatArg* from) {
                  // Literal text comes with a null pointer, so `from` is read only behind a null
                  // check.
                  pieces.push_back({.text = std::string(piece),
                                    .is_literal = from == nullptr,
                                    .is_headword = from != nullptr && from->is_headword(),
                                    .argument = from != nullptr ? from->argument() : 0});
                });
  const std::vector<Piece> expected{
      {.text = "+", .is_literal = true},
      {.text = "K\xE4se", .is_literal = false, .is_headword = true},
      {.text = " '", .is_literal = true},
      {.text = "in.txt", .is_literal = false, .argument = 2},
      {.text = "' '", .is_literal = true},
      {.text = "gloss", .is_literal = false},
      {.text = "' ", .is_literal = true},
      {.text = "7", .is_literal = false},
      {.text = "\n", .is_literal = true},
  };
  EXPECT_EQ(expected, pieces);
}

}  // namespace
}  // namespace dictprep
