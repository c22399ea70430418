#include "terminal_sink.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string_view>

#include "cursor_state.h"

namespace dictprep {

TerminalSink::TerminalSink(int fd, const std::string& charset)
    : fd_(fd), fd_sink_(fd, false), renderer_(charset) {}

TerminalSink::~TerminalSink() {
  std::string_view held = renderer_.take_held();
  if (!held.empty()) (void)fd_sink_.write(held.data(), held.size());
}

bool TerminalSink::write(const char* data, std::size_t size) {
  return write_console(std::string_view(data, size), {});
}

bool TerminalSink::write_console(std::string_view text, std::span<const TextSpan> headwords) {
  // Most prints: one pass, and the cursor as it was.
  if (std::string_view shown = renderer_.render_plain(text, headwords); shown.data() != nullptr) {
    return fd_sink_.write(shown.data(), shown.size());
  }
  return write_parts(text, headwords);
}

bool TerminalSink::write_parts(std::string_view text, std::span<const TextSpan> headwords) {
  std::string_view shown = renderer_.render_parts(text, headwords);
  // Recorded before the write, so that a signal during it still shows the cursor again.
  if (renderer_.hid_cursor()) cursor_state::set_hidden(fd_, true);
  bool written = shown.empty() || fd_sink_.write(shown.data(), shown.size());
  if (renderer_.hid_cursor() || renderer_.cursor_hidden() != cursor_hidden_) {
    cursor_hidden_ = renderer_.cursor_hidden();
    cursor_state::set_hidden(fd_, cursor_hidden_);
  }
  return written;
}

std::string locale_charset() {
  const char* name = std::setlocale(LC_CTYPE, "");
  // A locale that is not installed leaves the C locale in force.
  if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return "UTF-8";
  return nl_langinfo(CODESET);
}

}  // namespace dictprep
