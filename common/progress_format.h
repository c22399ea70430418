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
// the compiler knows.
class ProgressFormat {
 public:
  // In CR LF form, for each piece: more than any program's.
  static constexpr std::size_t most_piece_size = 62;

  constexpr explicit ProgressFormat(const ProgressLine& progress) : shows_headword_(progress.shows_headword) {
    std::string_view format = progress.format;
    std::size_t at = format.find("%s");
    shows_line_ = at != std::string_view::npos;
    before_size_ = put_crlf(before_.data(), format.substr(0, at));
    line_end_and_after_[0] = '\r';
    line_end_and_after_[1] = '\n';
    after_size_ = put_crlf(line_end_and_after_.data() + 2, shows_line_ ? format.substr(at + 2) : "");
  }

  // With CR LF; `spill_bytes` readable bytes lie behind each.
  std::string_view before() const { return {before_.data(), before_size_}; }
  std::string_view after() const { return {line_end_and_after_.data() + 2, after_size_}; }
  // after() behind a line's own CR LF, so that a line is copied without its
  // LF and what follows it is one piece.
  std::string_view line_end_and_after() const { return {line_end_and_after_.data(), after_size_ + 2}; }
  bool shows_line() const { return shows_line_; }  // false for a format without `%s`
  bool shows_headword() const { return shows_headword_; }

  // What the `%s` shows of a line that holds an LF only as its last byte,
  // as every line read does: nothing for a format without one.
  PaddedLine shown(PaddedLine line) const { return line.first(shows_line_ ? line.size() : 0); }
  // The most bytes the print takes with `shown` for its `%s`.
  std::size_t most_size(PaddedLine shown) const { return before_size_ + shown.size() + 1 + after_size_; }
  // The print at `to`, which has room for most_size() bytes and
  // `spill_bytes` more; returns its end. Built whole, so the pieces are
  // copied without a branch on their lengths.
  [[gnu::always_inline]] char* put(char* to, PaddedLine shown) const {
    char* out = copy_piece(to, before_.data(), before_size_);
    // A line's LF is its last byte: it goes out as the first of the piece behind.
    bool ends_line = !shown.empty() && shown.back() == '\n';
    std::string_view behind = ends_line ? line_end_and_after() : after();
    char* line_end = copy_padded(out, shown.data(), shown.size() - ends_line);
    return copy_piece(line_end, behind.data(), behind.size());
  }
  // The same for a line that ends with its LF, as every line a reader's
  // cursor takes does: no test of its end.
  [[gnu::always_inline]] char* put_whole_line(char* to, PaddedLine line) const {
    char* out = copy_piece(to, before_.data(), before_size_);
    if (!shows_line_) return copy_piece(out, after().data(), after_size_);
    char* line_end = copy_padded(out, line.data(), line.size() - 1);
    return copy_piece(line_end, line_end_and_after_.data(), after_size_ + 2);
  }
  // The same for what is shown of a part of a line without its LF, such as a
  // headword made from one: no test of its end.
  [[gnu::always_inline]] char* put_part(char* to, PaddedLine shown) const {
    char* out = copy_piece(to, before_.data(), before_size_);
    char* part_end = copy_padded(out, shown.data(), shown.size());
    return copy_piece(part_end, after().data(), after_size_);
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
  std::array<char, 2 + most_piece_size + spill_bytes> line_end_and_after_{};
  std::size_t before_size_ = 0;
  std::size_t after_size_ = 0;
  bool shows_line_ = false;
  bool shows_headword_ = false;
};

}  // namespace dictprep
