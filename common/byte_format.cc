#include "byte_format.h"

#include <charconv>

namespace dictprep {

std::string_view format_number(long long number, char (&digits)[24]) {
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

std::size_t append_formatted(std::string& out, std::string_view format,
                             std::initializer_list<FormatArg> args) {
  return format_pieces(format, args, [&](std::string_view piece) { out.append(piece); });
}

}  // namespace dictprep
