#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "byte_format.h"
#include "platform.h"
#include "text_writer.h"

namespace dictprep {

// Standard output or standard error. On a character device each print goes
// out whole in one write before the call returns, so a prompt shows before a
// key is awaited and the two streams interleave in call order; elsewhere the
// stream is buffered like a file.
class Console {
 public:
  Console(ByteSink& sink, bool is_device);

  // Returns the number of bytes the format produced, before CR LF.
  std::size_t print(std::string_view format, std::initializer_list<FormatArg> args = {});
  void flush();

 private:
  ByteSink& sink_;
  bool is_device_;
  TextWriter buffered_;
  std::string wire_;  // one print with CR LF, for the one write on a device
};

}  // namespace dictprep
