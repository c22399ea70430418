/*
 * Compares two byte strings and attaches a hexdump of both when they differ.
 */
#include "bytes.h"

namespace dictprep::testkit {

::testing::AssertionResult BytesEqual(const char* expected_expr, const char* actual_expr,
                                      std::string_view expected, std::string_view actual) {
  // Length and content both count, so a zero byte inside the text does not end the comparison.
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual_expr << " differs from " << expected_expr << "\nexpected:\n"
         << hexdump(expected) << "actual:\n"
         << hexdump(actual);
}

}  // namespace dictprep::testkit
