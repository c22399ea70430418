#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "byte_format.h"
#include "platform.h"
#include "text_writer.h"

namespace dictprep {

// A format "<before>%s<after>" that is printed again and again with a line
// for its `%s` (a progress line per record): split and put into CR LF form
// once, so that each print only copies.
class LineFormat {
 public:
  // `shows_headword`: the line for its `%s` is a headword.
  LineFormat(std::string_view format, bool shows_headword);
  // With CR LF; `spill_bytes` readable bytes lie behind each.
  std::string_view before() const { return {pieces_.data(), before_size_}; }
  std::string_view after() const { return {pieces_.data() + before_size_ + spill_bytes, after_size_}; }
  std::size_t size() const { return size_; }  // of the format without its `%s`, before CR LF
  bool shows_line() const { return shows_line_; }  // false for a format without `%s`
  bool shows_headword() const { return shows_headword_; }

 private:
  std::string pieces_;
  std::size_t before_size_;
  std::size_t after_size_;
  std::size_t size_;
  bool shows_line_;
  bool shows_headword_;
};

// Standard output or standard error. On a character device each print goes
// out whole in one write before the call returns, so a prompt shows before a
// key is awaited and the two streams interleave in call order; elsewhere the
// stream is buffered like a file.
class Console {
 public:
  Console(ByteSink& sink, bool is_device);

  // Returns the number of bytes the format produced, before CR LF.
  std::size_t print(std::string_view format, std::initializer_list<FormatArg> args = {});
  // The same for `format` with `line` for its `%s`; `line` holds an LF only
  // as its last byte and has `spill_bytes` readable bytes behind it, as every
  // line read does.
  std::size_t print_line(const LineFormat& format, std::string_view line);
  void flush();
  // Some text did not reach the stream (its reader has gone, a full disk).
  bool failed() const { return failed_ || buffered_.failed(); }

 private:
  ByteSink& sink_;
  bool is_device_;
  bool failed_ = false;
  TextWriter buffered_;
  std::string wire_;  // one print with CR LF, for the one write on a device
  std::vector<TextSpan> headwords_;  // where in wire_ the headwords are
};

}  // namespace dictprep
