/*
 * Turns the parts of a print into calls on the screen. Text collects in units_ and goes out at a
 * flush; a reverse index forces one early, so that the cursor moves after the text before it. The
 * public write forms both end in write_console, which holds the guard's lock to its end; put_text,
 * put_decoded and flush count on their caller to hold it.
 */
#include "console_sink.h"

#include "console_guard.h"
#include "console_unicode.h"

namespace dictprep {

ConsoleSink::ConsoleSink(ConsoleScreen& screen, std::span<const CommandLine::ShownName> names)
    : screen_(screen) {
  // Both vectors grow together: put_text finds a name in quoted_bytes_ and takes its replacement
  // from quoted_typed_ at the same index.
  for (const CommandLine::ShownName& name : names) {
    quoted_bytes_.push_back("'" + name.bytes + "'");
    std::u16string typed = u"'";
    for (wchar_t unit : name.typed) typed.push_back(static_cast<char16_t>(unit));
    typed.push_back(u'\'');
    quoted_typed_.push_back(std::move(typed));
  }
}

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
  // text appears, shown after it, so that the text goes out in one write.
  bool shows = false;
  for (const ConsolePart& part : parts) shows = shows || part.kind == ConsolePartKind::show_cursor;
  if (parts_.hid_cursor()) screen_.set_cursor_visible(false);
  bool written = true;
  for (const ConsolePart& part : parts) {
    if (part.is_text()) {
      put_text(part);
    } else if (part.kind == ConsolePartKind::reverse_index) {
      // flush() stands first so that it runs even after an earlier write has failed; otherwise the
      // text would stay in units_ and come out after the cursor move.
      written = flush() && written;
      screen_.cursor_up();
    }
  }
  written = flush() && written;
  // A print that shows the cursor and then hides it again ends hidden, so no show call is made for
  // it.
  if (shows && !parts_.cursor_hidden()) screen_.set_cursor_visible(true);
  return written;
}

void ConsoleSink::put_text(const ConsolePart& part) {
  std::string_view bytes = part.bytes;
  // A quote is never the second byte of a double-byte character, so a name
  // found here starts and ends on characters of its own.
  while (part.kind == ConsolePartKind::shift_jis && !quoted_bytes_.empty()) {
    std::size_t first = std::string_view::npos, which = 0;
    for (std::size_t k = 0; k < quoted_bytes_.size(); ++k) {
      std::size_t at = bytes.find(quoted_bytes_[k]);
      // npos is the largest size_t, so a name that is not found never wins; on a tie the earlier
      // name stays.
      if (at < first) {
        first = at;
        which = k;
      }
    }
    if (first == std::string_view::npos) break;
    put_decoded(part.kind, bytes.substr(0, first));
    units_ += quoted_typed_[which];
    bytes.remove_prefix(first + quoted_bytes_[which].size());
  }
  put_decoded(part.kind, bytes);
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
