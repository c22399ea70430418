#include "command_line.h"

#include "windows_api.h"

#include "code_page_932.h"

namespace dictprep {

CommandLine::CommandLine(int argc, const wchar_t* const* argv) {
  for (int k = 0; k < argc; ++k) {
    wide_.emplace_back(argv[k]);
    bytes_.push_back(to_code_page_932(wide_.back()));
  }
  for (std::string& word : bytes_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

std::wstring CommandLine::typed(const FileName& name) const {
  auto argument = static_cast<std::size_t>(name.argument);
  // The bytes too, so that a name the frame did not take from the word is not mistaken for it.
  if (name.argument > 0 && argument < wide_.size() && bytes_[argument] == name.text) return wide_[argument];
  return from_code_page_932(name.text);
}

std::wstring from_code_page_932(std::string_view bytes) {
  if (bytes.empty()) return {};
  int size = static_cast<int>(bytes.size());
  int units = MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
  if (units > 0) MultiByteToWideChar(932, 0, bytes.data(), size, text.data(), units);
  return text;
}

}  // namespace dictprep
