#include "byte_format.h"

#include <charconv>
#include <cstring>

namespace dictprep {

namespace {

void append_number(std::string& out, long long number) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace

std::size_t append_formatted(std::string& out, std::string_view format,
                             std::initializer_list<FormatArg> args) {
  const std::size_t before = out.size();
  const FormatArg* next = args.begin();
  while (!format.empty()) {
    const void* percent = std::memchr(format.data(), '%', format.size());
    if (percent == nullptr) {
      out.append(format);
      break;
    }
    std::size_t literal = static_cast<std::size_t>(static_cast<const char*>(percent) - format.data());
    out.append(format.substr(0, literal));
    format.remove_prefix(literal);
    char conversion = format.size() > 1 ? format[1] : '\0';
    if ((conversion == 's' || conversion == 'd') && next != args.end()) {
      if (next->is_number()) {
        append_number(out, next->number());
      } else {
        out.append(next->text());
      }
      ++next;
      format.remove_prefix(2);
    } else {
      out.push_back('%');
      format.remove_prefix(1);
    }
  }
  return out.size() - before;
}

}  // namespace dictprep
