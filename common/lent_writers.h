#pragma once

#include <array>
#include <cstddef>

#include "console.h"
#include "crlf.h"
#include "padded_line.h"
#include "progress_format.h"
#include "text_writer.h"

namespace dictprep {

// A program writes a record through one of two kinds of writers, so that
// the record's steps are written once: LentWriters, the cursors a loop
// borrows (Frame::lend), and the frame's own steps. With the first, a step
// asks fits_…() before it writes anything, and a record that does not fit
// goes the frame's way, whose fits_…() always hold.

// The progress lines go into the console's buffer.
class BufferedProgress {
 public:
  explicit BufferedProgress(WriteCursor cursor) : cursor_(cursor) {}
  bool fits(const ProgressFormat& format, PaddedLine line) const {
    return cursor_.has_room(format.most_size(format.shown(line)));
  }
  [[gnu::always_inline]] void print(const ProgressFormat& format, PaddedLine line) {
    cursor_.move_to(format.put(cursor_.at(), format.shown(line)));
  }
  // `line` ends with its LF, as every line a reader's cursor takes does.
  [[gnu::always_inline]] void print_whole_line(const ProgressFormat& format, PaddedLine line) {
    cursor_.move_to(format.put_whole_line(cursor_.at(), line));
  }
  // A part of a line without its LF.
  [[gnu::always_inline]] void print_part(const ProgressFormat& format, PaddedLine part) {
    cursor_.move_to(format.put_part(cursor_.at(), format.shown(part)));
  }
  const WriteCursor& cursor() const { return cursor_; }

 private:
  WriteCursor cursor_;
};

// On a device each print is a write of its own, which cannot end the run:
// the console's own step does it.
class DeviceProgress {
 public:
  explicit DeviceProgress(Console& console) : console_(console) {}
  bool fits(const ProgressFormat&, PaddedLine) const { return true; }
  [[gnu::always_inline]] void print(const ProgressFormat& format, PaddedLine line) {
    console_.print_progress(format, line);
  }
  void print_whole_line(const ProgressFormat& format, PaddedLine line) { console_.print_progress(format, line); }
  void print_part(const ProgressFormat& format, PaddedLine part) { console_.print_progress(format, part); }

 private:
  Console& console_;
};

// The writers of a loop's outputs, by number, and its progress lines:
// nothing here can write out or fail.
template <std::size_t outputs, typename Progress>
class LentWriters {
 public:
  LentWriters(const std::array<WriteCursor, outputs>& cursors, Progress progress)
      : cursors_(cursors), progress_(progress) {}

  bool fits_line(std::size_t file, PaddedLine line) const { return cursors_[file].has_room(line.size() + 1); }
  bool fits_progress(const ProgressFormat& format, PaddedLine line) const { return progress_.fits(format, line); }
  // Room for `size` bytes in `file`'s buffer.
  bool fits(std::size_t file, std::size_t size) const { return cursors_[file].has_room(size); }

  // `line` ends with its LF, as every line a reader's cursor takes does.
  void write_line(std::size_t file, PaddedLine line) { cursors_[file].put_line(line); }
  // A line read or a part of one.
  [[gnu::always_inline]] void print_progress(const ProgressFormat& format, PaddedLine line) {
    progress_.print(format, line);
  }
  // A line that ends with its LF, as every line a reader's cursor takes does.
  [[gnu::always_inline]] void print_progress_of_line(const ProgressFormat& format, PaddedLine line) {
    progress_.print_whole_line(format, line);
  }
  // A part of a line without its LF, such as a headword made from one.
  [[gnu::always_inline]] void print_progress_of_part(const ProgressFormat& format, PaddedLine part) {
    progress_.print_part(format, part);
  }
  // As Frame's reserve() and commit(), where fits() holds.
  WriterRoom reserve(std::size_t file, std::size_t) const { return cursors_[file].room(); }
  void commit(std::size_t file, const char* end) { cursors_[file].move_to(end); }
  // A line copied into a room at `to`, its LF as CR LF; returns its end. It
  // ends with its LF, as every line a reader's cursor takes does.
  static char* copy_line(char* to, PaddedLine line) { return copy_whole_line_crlf(to, line); }

  const std::array<WriteCursor, outputs>& cursors() const { return cursors_; }
  const Progress& progress() const { return progress_; }

 private:
  std::array<WriteCursor, outputs> cursors_;
  Progress progress_;
};

}  // namespace dictprep
