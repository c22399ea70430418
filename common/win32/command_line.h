#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

  // The name to open for `name`, which a program hands over exactly as its
  // argument holds it. Programs open their files in argument order, so the
  // next argument on from the last one taken that has these bytes is the
  // one meant; two words that differ only in characters outside the code page
  // still open their own files. A name no argument holds is read as code page 932.
  std::wstring name_to_open(std::string_view name);

  // A word whose bytes lost characters ("?"), as a console shows it instead.
  struct ShownName {
    std::string bytes;
    std::wstring typed;
  };
  const std::vector<ShownName>& names_shown_otherwise() const { return shown_otherwise_; }

 private:
  std::vector<std::wstring> wide_;
  std::vector<std::string> bytes_;
  std::vector<char*> pointers_;  // into bytes_, ended by a null pointer
  std::vector<ShownName> shown_otherwise_;
  std::size_t next_ = 1;  // the argument after the last one opened
};

// `bytes` read as code page 932.
std::wstring from_code_page_932(std::string_view bytes);

}  // namespace dictprep
