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

// A headword line as the line reader hands it out: its bytes are in the form
// text mode writes already (a line's LF as CR LF), so a print takes them as
// they are.
struct HeadwordLine {
  std::string_view bytes;
};

// A `%s` value that is a file name of the command line, with the number of
// its word there: a console may show the word as the user typed it.
struct FileName {
  std::string_view text;
  int argument = 0;
};

// One value for a `%s` (a byte string, NUL bytes included) or `%d`.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}  // NOLINT: implicit by design
  FormatArg(Headword headword) : text_(headword.text), is_headword_(true) {}  // NOLINT
  FormatArg(HeadwordLine line) : text_(line.bytes), is_headword_(true), is_written_form_(true) {}  // NOLINT
  FormatArg(FileName name) : text_(name.text), argument_(name.argument) {}    // NOLINT
  FormatArg(const char* text) : text_(text) {}       // NOLINT
  FormatArg(const std::string& text) : text_(text) {}  // NOLINT
  FormatArg(long long number) : number_(number), is_number_(true) {}  // NOLINT
  FormatArg(int number) : number_(number), is_number_(true) {}        // NOLINT

  bool is_number() const { return is_number_; }
  bool is_headword() const { return is_headword_; }
  // Its bytes are in the form text mode writes: no LF of it is to be put into CR LF form.
  bool is_written_form() const { return is_written_form_; }
  // The word of the command line the text is, or 0.
  int argument() const { return argument_; }
  std::string_view text() const { return text_; }
  long long number() const { return number_; }

 private:
  std::string_view text_;
  long long number_ = 0;
  int argument_ = 0;
  bool is_number_ = false;
  bool is_headword_ = false;
  bool is_written_form_ = false;
};

std::string_view format_number(long long number, char (&digits)[24]);

// Hands the pieces of `format` to `emit(piece, from)` in order: its literal
// runs, with `from` null, and for each `%s` and `%d` the next argument's
// bytes, with `from` that argument. Only the program's own fixed texts are
// formats; a `%` before any other byte stands for itself, as does a
// conversion that has no argument left.
template <typename Emit>
void format_pieces(std::string_view format, std::initializer_list<FormatArg> args, Emit&& emit) {
  const FormatArg* next = args.begin();
  const FormatArg* const literal_run = nullptr;
  for (;;) {
    std::size_t percent = format.find('%');
    if (percent == std::string_view::npos) {
      if (!format.empty()) emit(format, literal_run);
      return;
    }
    char conversion = percent + 1 < format.size() ? format[percent + 1] : '\0';
    bool converts = (conversion == 's' || conversion == 'd') && next != args.end();
    std::size_t literal = converts ? percent : percent + 1;
    if (literal > 0) emit(format.substr(0, literal), literal_run);
    format.remove_prefix(literal);
    if (converts) {
      char digits[24];
      emit(next->is_number() ? format_number(next->number(), digits) : next->text(), next);
      ++next;
      format.remove_prefix(2);
    }
  }
}

}  // namespace dictprep
