#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dictprep::testing {

// Offset, hex and printable columns, 16 bytes a row: for CR, LF, byte 26 and
// umlaut bytes the only readable diff.
std::string hexdump(std::string_view bytes);

// `text` as a program puts it into a file or a redirected console stream:
// every LF as CR LF.
std::string dos(std::string_view text);

::testing::AssertionResult BytesEqual(const char* expected_expr, const char* actual_expr,
                                      std::string_view expected, std::string_view actual);

}  // namespace dictprep::testing

#define EXPECT_BYTES(expected, actual) \
  EXPECT_PRED_FORMAT2(::dictprep::testing::BytesEqual, expected, actual)
#define ASSERT_BYTES(expected, actual) \
  ASSERT_PRED_FORMAT2(::dictprep::testing::BytesEqual, expected, actual)
