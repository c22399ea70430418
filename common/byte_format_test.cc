#include "byte_format.h"

#include <gtest/gtest.h>

#include <string>

namespace dictprep {
namespace {

// The formatted text appended to `out`; returns the bytes it added.
std::size_t append_formatted(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  return format_pieces(format, args, [&](std::string_view piece, bool) { out.append(piece); });
}

TEST(AppendFormatted, ReplacesConversionsInOrder) {
  std::string out = "old";
  std::size_t count = append_formatted(out, "%d: '%s'\n", {-42, "name"});
  EXPECT_EQ("old-42: 'name'\n", out);
  EXPECT_EQ(out.size() - 3, count);
}

TEST(AppendFormatted, DataIsNeverAFormat) {
  std::string out;
  append_formatted(out, "[%s]", {"%s%d%n%%"});
  EXPECT_EQ("[%s%d%n%%]", out);
}

TEST(AppendFormatted, ByteStringsKeepTheirNulBytes) {
  std::string out;
  std::string data("a\0b", 3);
  EXPECT_EQ(5u, append_formatted(out, "<%s>", {std::string_view(data)}));
  EXPECT_EQ(std::string("<a\0b>", 5), out);
}

TEST(AppendFormatted, OtherPercentsAndMissingValuesStandForThemselves) {
  std::string out;
  append_formatted(out, "100% %x %s %d%", {"only"});
  EXPECT_EQ("100% %x only %d%", out);
}

TEST(AppendFormatted, NumbersAtTheirLimits) {
  std::string out;
  append_formatted(out, "%d %d %d", {0, 2147483647LL, -9223372036854775807LL - 1});
  EXPECT_EQ("0 2147483647 -9223372036854775808", out);
}

}  // namespace
}  // namespace dictprep
