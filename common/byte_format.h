#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dictprep {

// One value for a `%s` (a byte string, NUL bytes included) or `%d`.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}  // NOLINT: implicit by design
  FormatArg(const char* text) : text_(text) {}       // NOLINT
  FormatArg(const std::string& text) : text_(text) {}  // NOLINT
  FormatArg(long long number) : number_(number), is_number_(true) {}  // NOLINT
  FormatArg(int number) : number_(number), is_number_(true) {}        // NOLINT

  bool is_number() const { return is_number_; }
  std::string_view text() const { return text_; }
  long long number() const { return number_; }

 private:
  std::string_view text_;
  long long number_ = 0;
  bool is_number_ = false;
};

// Appends `format` to `out` with each `%s` and `%d` replaced by the next
// argument, and returns the number of bytes appended. Only the program's own
// fixed texts are formats; a `%` before any other byte stands for itself, as
// does a conversion that has no argument left.
std::size_t append_formatted(std::string& out, std::string_view format,
                             std::initializer_list<FormatArg> args);

}  // namespace dictprep
