/*
 * Keeps the arguments in two parallel vectors, as typed and as code page 932 bytes, so that
 * name_to_open can search the bytes and return the typed word at the same index.
 */
#include "command_line.h"

#include "windows_api.h"

#include "code_page_932.h"

namespace dictprep {

CommandLine::CommandLine(int argc, const wchar_t* const* argv) {
  for (int k = 0; k < argc; ++k) {
    wide_.emplace_back(argv[k]);
    bytes_.push_back(to_code_page_932(wide_.back()));
    if (k > 0 && !fits_code_page_932(wide_.back())) shown_otherwise_.push_back({bytes_.back(), wide_.back()});
  }
  // The pointers wait until bytes_ has stopped growing: a reallocation would move the strings, and
  // the characters of short ones with them.
  for (std::string& word : bytes_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

std::wstring CommandLine::name_to_open(std::string_view name) {
  auto find_from = [&](std::size_t first) {
    for (std::size_t k = first; k < bytes_.size(); ++k) {
      if (bytes_[k] == name) return k;
    }
    return bytes_.size();
  };
  std::size_t found = find_from(next_);
  // The second search also covers arguments already taken, so a file can be opened again; starting
  // at 1 leaves out the program's own name.
  if (found == bytes_.size()) found = find_from(1);
  if (found == bytes_.size()) return from_code_page_932(name);
  next_ = found + 1;
  return wide_[found];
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
