#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "byte_format.h"
#include "padded_line.h"
#include "platform.h"
#include "progress_format.h"
#include "text_writer.h"

namespace dictprep {

// Standard output or standard error. On a character device each print goes
// out whole in one write before the call returns, so a prompt shows before a
// key is awaited and the two streams interleave in call order; elsewhere the
// stream is buffered like a file.
class Console {
 public:
  Console(ByteSink& sink, bool is_device);

  void print(std::string_view format, std::initializer_list<FormatArg> args = {});
  // The progress line with `line` for its `%s`; `line` holds an LF only as
  // its last byte, as every line read does.
  void print_progress(const ProgressFormat& format, PaddedLine line);
  void flush();
  // Some text did not reach the stream (its reader has gone, a full disk).
  bool failed() const { return failed_ || buffered_.failed(); }

 private:
  void write_whole(std::string_view text, std::span<const TextSpan> headwords);

  ByteSink& sink_;
  bool is_device_;
  bool failed_ = false;
  TextWriter buffered_;
  std::string wire_;  // one print with CR LF, for the one write on a device
  std::vector<TextSpan> headwords_;  // where in wire_ the headwords stand
};

}  // namespace dictprep
