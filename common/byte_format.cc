/*
 * Turns an integer into decimal text held in the caller's buffer.
 */
#include "byte_format.h"

#include <charconv>

namespace dictprep {

std::string_view format_number(long long number, char (&digits)[24]) {
  // The longest result has 20 characters, so 24 suffice.
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace dictprep
