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

// Hands the pieces of `format` to `emit` in order: its literal runs, and
// for each `%s` and `%d` the next argument's bytes. Returns the number of
// bytes emitted. Only the program's own fixed texts are formats; a `%`
// before any other byte stands for itself, as does a conversion that has no
// argument left.
template <typename Emit>
std::size_t format_pieces(std::string_view format, std::initializer_list<FormatArg> args, Emit&& emit);

std::string_view format_number(long long number, char (&digits)[24]);

template <typename Emit>
std::size_t format_pieces(std::string_view format, std::initializer_list<FormatArg> args, Emit&& emit) {
  std::size_t count = 0;
  const FormatArg* next = args.begin();
  auto piece = [&](std::string_view bytes) {
    count += bytes.size();
    emit(bytes);
  };
  for (;;) {
    std::size_t percent = format.find('%');
    if (percent == std::string_view::npos) {
      if (!format.empty()) piece(format);
      return count;
    }
    char conversion = percent + 1 < format.size() ? format[percent + 1] : '\0';
    bool converts = (conversion == 's' || conversion == 'd') && next != args.end();
    std::size_t literal = converts ? percent : percent + 1;
    if (literal > 0) piece(format.substr(0, literal));
    format.remove_prefix(literal);
    if (converts) {
      char digits[24];
      piece(next->is_number() ? format_number(next->number(), digits) : next->text());
      ++next;
      format.remove_prefix(2);
    }
  }
}

}  // namespace dictprep
