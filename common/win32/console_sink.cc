#include "console_sink.h"

#include "console_guard.h"
#include "console_unicode.h"

namespace dictprep {

namespace {

constexpr std::u16string_view vt_reverse_index = u"\x1BM";

}  // namespace

ConsoleSink::ConsoleSink(ConsoleScreen& screen, const CommandLine* command_line)
    : screen_(screen), command_line_(command_line) {}

ConsoleSink::~ConsoleSink() {
  std::string held = parts_.take_held();
  if (held.empty()) return;
  console_guard::Lock lock;
  put_decoded(ConsolePartKind::shift_jis, held);
  (void)flush();
}

bool ConsoleSink::write(const char* data, std::size_t size) {
  return write_console(std::string_view(data, size), {});
}

bool ConsoleSink::write_console(std::string_view text, std::span<const TextSpan> headwords) {
  console_guard::Lock lock;
  std::span<const ConsolePart> parts = parts_.split(text, headwords);
  // The cursor's visibility is no place on the screen: hidden before the
  // text appears, shown after it, by the console's own call even where the
  // screen takes VT escapes, so that the console itself knows it hidden (a
  // console host that passes VT escapes on without acting on them would
  // show it again after every write) and the guard can show it again.
  bool shows = false;
  for (const ConsolePart& part : parts) shows = shows || part.kind == ConsolePartKind::show_cursor;
  if (parts_.hid_cursor()) screen_.set_cursor_visible(false);
  bool written = true;
  for (const ConsolePart& part : parts) {
    if (part.is_text()) {
      put_text(part);
    } else if (part.kind == ConsolePartKind::reverse_index && screen_.takes_escapes()) {
      units_ += vt_reverse_index;
    } else if (part.kind == ConsolePartKind::reverse_index) {
      written = flush() && written;
      screen_.cursor_up();
    }
  }
  written = flush() && written;
  if (shows && !parts_.cursor_hidden()) screen_.set_cursor_visible(true);
  return written;
}

void ConsoleSink::put_text(const ConsolePart& part) {
  if (part.kind != ConsolePartKind::file_name || command_line_ == nullptr) {
    put_decoded(part.kind, part.bytes);
    return;
  }
  for (wchar_t unit : command_line_->typed({part.bytes, part.argument})) units_.push_back(static_cast<char16_t>(unit));
}

void ConsoleSink::put_decoded(ConsolePartKind kind, std::string_view bytes) {
  std::size_t used = units_.size();
  units_.resize(used + utf16_room(bytes.size()));
  // The string was grown by an estimate before decoding; the end returned here cuts off what was
  // not used.
  char16_t* end = put_utf16_text(units_.data() + used, ConsolePart{kind, bytes});
  units_.resize(static_cast<std::size_t>(end - units_.data()));
}

bool ConsoleSink::flush() {
  if (units_.empty()) return true;
  bool written = screen_.write(units_);
  units_.clear();
  return written;
}

}  // namespace dictprep
