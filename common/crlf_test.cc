/*
 * Joins put_crlf's pieces for a text with a leading LF, an empty line and an unended tail.
 */
#include "crlf.h"

#include <gtest/gtest.h>

#include <string>


namespace dictprep {
namespace {

TEST(PutCrlf, TranslatesEachLf) {
  std::string out = "x";
  put_crlf("\na\n\nb", [&](std::string_view piece) { out.append(piece); });
  EXPECT_EQ("x\r\na\r\n\r\nb", out);
}

}  // namespace
}  // namespace dictprep
