#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "byte_scan.h"
#include "line_reader.h"
#include "padded_line.h"
#include "progress_format.h"
#include "text_writer.h"

namespace dictprep {

class Frame;
class InputFile;
class OutputFile;

// The frame's own steps, for what a lent cursor cannot take: out of line
// and cold, so that the loop around them stays small. LoopIo gives every
// cursor back before each and borrows them again after it.
namespace frame_steps {
struct Read {
  PaddedLine line;
  bool got;
};
[[gnu::cold, gnu::noinline]] Read read_line(Frame& frame, InputFile& file);
[[gnu::cold, gnu::noinline]] void write(Frame& frame, OutputFile& file, PaddedLine bytes);
[[gnu::cold, gnu::noinline]] WriterRoom scratch_room(Frame& frame, std::size_t size);
[[gnu::cold, gnu::noinline]] void write_scratch(Frame& frame, OutputFile& file, const char* end);
[[gnu::cold, gnu::noinline]] void print(Frame& frame, const ProgressFormat& format, PaddedLine line);
[[gnu::cold, gnu::noinline]] void print_err(Frame& frame, const ProgressFormat& format, PaddedLine line);
}  // namespace frame_steps

// The progress lines of a loop whose console is not a device: into the
// console's buffer.
class BufferedProgress {
 public:
  BufferedProgress() = default;
  explicit BufferedProgress(WriteCursor cursor) : cursor_(cursor) {}
  bool fits(std::size_t size) const { return cursor_.has_room(size); }
  void put(const ProgressFormat& format, PaddedLine line) { cursor_.move_to(format.put(cursor_.at(), line)); }
  WriteCursor& cursor() { return cursor_; }

 private:
  WriteCursor cursor_;
};

// On a device each print is a write of its own, which cannot end the run.
struct DeviceProgress {};

// What a program's loop reads and writes, lent by the frame (Frame::each):
// the readers' and writers' cursors and the console's, kept as locals of
// the loop. Each step tests its line or its room inline; where that fails,
// the frame's own step takes over, which may read a block, write a buffer
// out or end the run with its message, in the same order as ever.
template <std::size_t inputs_count, std::size_t outputs_count, typename Progress>
class LoopIo {
 public:
  LoopIo(Frame& frame, InputFile* const* inputs, OutputFile* const* outputs)
      : frame_(frame), inputs_(inputs), outputs_(outputs) {
    borrow();
  }

  // The next line of input `i`, as the reader hands it out; false at its end.
  [[gnu::always_inline]] bool next(std::size_t i, PaddedLine& line) {
    if (in_[i].next(line)) [[likely]] return true;
    return read_the_frames_way(i, line);
  }

  // The same, with the place of the line's first byte that `marks_in` marks
  // (sixteen bytes at a time), or npos: LineCursor::next with marks.
  template <typename MarksIn>
  [[gnu::always_inline]] bool next(std::size_t i, PaddedLine& line, std::size_t& first, MarksIn marks_in) {
    if (in_[i].next(line, first, marks_in)) [[likely]] return true;
    if (!read_the_frames_way(i, line)) return false;
    first = byte_scan::find_first(line, marks_in);
    return true;
  }

  // A line read, or a part of one, to output `o`.
  [[gnu::always_inline]] void write(std::size_t o, PaddedLine bytes) {
    if (out_[o].has_room(bytes.size())) [[likely]] {
      out_[o].put(bytes);
      return;
    }
    give_back();
    frame_steps::write(frame_, *outputs_[o], bytes);
    borrow();
  }

  // Room for a text of at most `size` bytes for output `o`, and
  // `spill_bytes` more that may be overwritten; commit() writes what was
  // built there, up to `end`, and the room stays readable until the next
  // step of `o`. Where the buffer has no room, the text is built in the
  // frame's own and written the frame's way, as a line would be.
  [[gnu::always_inline]] WriterRoom reserve(std::size_t o, std::size_t size) {
    if (out_[o].has_room(size)) [[likely]] return out_[o].room();
    return frame_steps::scratch_room(frame_, size);
  }
  [[gnu::always_inline]] void commit(std::size_t o, const char* end) {
    // Outside the buffer's room only where the room was the frame's.
    const WriteCursor& cursor = out_[o];
    if (static_cast<std::size_t>(end - cursor.at()) <= static_cast<std::size_t>(cursor.end() - cursor.at())) [[likely]] {
      out_[o].move_to(end);
      return;
    }
    give_back();
    frame_steps::write_scratch(frame_, *outputs_[o], end);
    borrow();
  }

  // A progress line on standard output with `line`, or a part of one.
  [[gnu::always_inline]] void print(const ProgressFormat& format, PaddedLine line) {
    line = format.shown(line);
    if constexpr (std::is_same_v<Progress, BufferedProgress>) {
      if (progress_.fits(format.size(line))) [[likely]] {
        progress_.put(format, line);
        return;
      }
      give_back();
      frame_steps::print(frame_, format, line);
      borrow();
    } else {
      // A write of its own, every print: the loop's own step, not a cold one.
      print_on_device(format, line);
    }
  }

  // A message on standard error that shows a line read, such as NODUP's
  // duplicates: rare, the frame's own step.
  void print_err(const ProgressFormat& format, PaddedLine line) { frame_steps::print_err(frame_, format, line); }

  // Everything given back, for the frame's steps after the loop.
  void give_back();

 private:
  void borrow();
  [[gnu::always_inline]] bool read_the_frames_way(std::size_t i, PaddedLine& line) {
    give_back();
    frame_steps::Read read = frame_steps::read_line(frame_, *inputs_[i]);
    borrow();
    line = read.line;
    return read.got;
  }
  [[gnu::always_inline]] inline void print_on_device(const ProgressFormat& format, PaddedLine line);

  Frame& frame_;
  InputFile* const* inputs_;
  OutputFile* const* outputs_;
  std::array<LineCursor, inputs_count> in_;
  std::array<WriteCursor, outputs_count> out_;
  Progress progress_;
};

}  // namespace dictprep
