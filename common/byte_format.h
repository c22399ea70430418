#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dictprep {

// A `%s` value that is a headword (code page 1252 text) rather than the
// console's own Shift-JIS: a terminal may show it in its own character set.
struct Headword {
  std::string_view text;
};

// One value for a `%s` (a byte string, NUL bytes included) or `%d`.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}  // NOLINT: implicit by design
  FormatArg(Headword headword) : text_(headword.text), is_headword_(true) {}  // NOLINT
  FormatArg(const char* text) : text_(text) {}       // NOLINT
  FormatArg(const std::string& text) : text_(text) {}  // NOLINT
  FormatArg(long long number) : number_(number), is_number_(true) {}  // NOLINT
  FormatArg(int number) : number_(number), is_number_(true) {}        // NOLINT

  bool is_number() const { return is_number_; }
  bool is_headword() const { return is_headword_; }
  std::string_view text() const { return text_; }
  long long number() const { return number_; }

 private:
  std::string_view text_;
  long long number_ = 0;
  bool is_number_ = false;
  bool is_headword_ = false;
};

// Hands the pieces of `format` to `emit(piece, is_headword)` in order: its
// literal runs, and for each `%s` and `%d` the next argument's bytes, marked
// when the argument is a headword. Returns the number of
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
  auto piece = [&](std::string_view bytes, bool is_headword = false) {
    count += bytes.size();
    emit(bytes, is_headword);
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
      piece(next->is_number() ? format_number(next->number(), digits) : next->text(), next->is_headword());
      ++next;
      format.remove_prefix(2);
    }
  }
}

}  // namespace dictprep
