#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "byte_copy.h"
#include "padded_line.h"

namespace dictprep {

// A print with a line read, or a part of one, for its `%s`: a program's
// progress line, once per record, or a message that shows a line (NODUP's
// duplicates).
struct ProgressLine {
  std::string_view format;
  bool shows_headword;  // its `%s` is a headword, which a terminal shows as such
};

// A progress line split at its `%s` and put into CR LF form while the
// program is compiled, so that each print only copies pieces whose sizes
// the compiler knows. The line or part for its `%s` is in that form already
// (a line with its CR LF, as the reader hands it out), so it is copied as it is.
class ProgressFormat {
 public:
  // In CR LF form, for each piece: more than any program's.
  static constexpr std::size_t most_piece_size = 62;

  constexpr explicit ProgressFormat(const ProgressLine& progress) : shows_headword_(progress.shows_headword) {
    std::string_view format = progress.format;
    std::size_t at = format.find("%s");
    shows_line_ = at != std::string_view::npos;
    before_size_ = put_crlf(before_.data(), format.substr(0, at));
    after_size_ = put_crlf(after_.data(), shows_line_ ? format.substr(at + 2) : "");
  }

  // With CR LF; `spill_bytes` readable bytes lie behind each.
  std::string_view before() const { return {before_.data(), before_size_}; }
  std::string_view after() const { return {after_.data(), after_size_}; }
  bool shows_line() const { return shows_line_; }  // false for a format without `%s`
  bool shows_headword() const { return shows_headword_; }

  // What the `%s` shows of a line: nothing for a format without one.
  PaddedLine shown(PaddedLine line) const { return line.first(shows_line_ ? line.size() : 0); }
  // The bytes the print takes with `shown` for its `%s`.
  std::size_t size(PaddedLine shown) const { return before_size_ + shown.size() + after_size_; }
  // The print at `to`, which has room for size() bytes and `spill_bytes`
  // more; returns its end. Built whole, so the pieces are copied without a
  // branch on their lengths.
  [[gnu::always_inline]] char* put(char* to, PaddedLine shown) const {
    char* out = copy_piece(to, before_.data(), before_size_);
    out = copy_padded(out, shown.data(), shown.size());
    return copy_piece(out, after_.data(), after_size_);
  }

 private:
  // `text` with each LF as CR LF at `to`; its size.
  static constexpr std::size_t put_crlf(char* to, std::string_view text) {
    std::size_t size = 0;
    for (char byte : text) {
      if (byte == '\n') to[size++] = '\r';
      to[size++] = byte;
      if (size > most_piece_size) throw std::length_error("progress line longer than its room");
    }
    return size;
  }

  std::array<char, most_piece_size + spill_bytes> before_{};
  std::array<char, most_piece_size + spill_bytes> after_{};
  std::size_t before_size_ = 0;
  std::size_t after_size_ = 0;
  bool shows_line_ = false;
  bool shows_headword_ = false;
};

}  // namespace dictprep
