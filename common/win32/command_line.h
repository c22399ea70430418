#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "byte_format.h"

namespace dictprep {

// The words of the wide command line in the two forms a run needs: the
// programs see code page 932 bytes (what a redirected console message shows,
// "?" for a character outside it), and the files are opened by the words as
// the user typed them.
class CommandLine {
 public:
  CommandLine(int argc, const wchar_t* const* argv);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  int argc() const { return static_cast<int>(bytes_.size()); }
  char* const* argv() const { return pointers_.data(); }

  // The word of the command line that `name` is, as the user typed it: the
  // file to open and the name a console shows. A name that is no word of
  // it is read as code page 932.
  std::wstring typed(const FileName& name) const;
  // Every word as typed, the program's own name first.
  std::span<const std::wstring> words() const { return wide_; }

 private:
  std::vector<std::wstring> wide_;
  std::vector<std::string> bytes_;
  std::vector<char*> pointers_;  // into bytes_, ended by a null pointer
};

// `bytes` read as code page 932.
std::wstring from_code_page_932(std::string_view bytes);

}  // namespace dictprep
