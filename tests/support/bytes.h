/*
 * Ties the byte comparison to gtest, whose predicate-format macros pass BytesEqual the source text
 * of both arguments along with their values.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "byte_text.h"
#include "text_mode.h"

namespace dictprep::testkit {

::testing::AssertionResult BytesEqual(const char* expected_expr, const char* actual_expr,
                                      std::string_view expected, std::string_view actual);

}  // namespace dictprep::testkit

#define EXPECT_BYTES(expected, actual) \
  EXPECT_PRED_FORMAT2(::dictprep::testkit::BytesEqual, expected, actual)
// Returns from the calling function on a mismatch, so that function has to return void.
#define ASSERT_BYTES(expected, actual) \
  ASSERT_PRED_FORMAT2(::dictprep::testkit::BytesEqual, expected, actual)
