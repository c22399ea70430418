#include "crlf.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "padded_text.h"

namespace dictprep {
namespace {

TEST(CopyLineCrlf, TheLastLfBecomesCrLf) {
  struct Case {
    std::string line, copied;
  };
  const Case cases[] = {
      {.line = "abc\n", .copied = "abc\r\n"},
      {.line = "abc", .copied = "abc"},
      {.line = "\n", .copied = "\r\n"},
      {.line = "", .copied = ""},
      {.line = "a\rb\r\n", .copied = "a\rb\r\r\n"},  // a CR already there is data
      {.line = std::string(100, 'x') + "\n", .copied = std::string(100, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    testing::PaddedText line(c.line, '\n');  // line feeds behind it, which a copy too far would turn
    std::string out(c.line.size() + 1 + spill_bytes, '#');
    char* end = copy_line_crlf(out.data(), line.line());
    EXPECT_BYTES(c.copied, std::string(out.data(), end)) << c.line;
    // A line that ends with its LF copies the same without the test of its end.
    if (c.line.empty() || c.line.back() != '\n') continue;
    out.assign(out.size(), '#');
    end = copy_whole_line_crlf(out.data(), line.line());
    EXPECT_BYTES(c.copied, std::string(out.data(), end)) << c.line;
  }
}

TEST(PutCrlf, TranslatesEachLf) {
  std::string out = "x";
  put_crlf("\na\n\nb", [&](std::string_view piece) { out.append(piece); });
  EXPECT_EQ("x\r\na\r\n\r\nb", out);
}

}  // namespace
}  // namespace dictprep
