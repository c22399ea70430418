#include "console_render.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "byte_copy.h"

namespace dictprep {

namespace {

constexpr std::string_view ansi_hide = "\x1B[?25l";
constexpr std::string_view ansi_show = "\x1B[?25h";
constexpr std::string_view reverse_index = "\x1BM";

const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t iconv_failed = static_cast<std::size_t>(-1);
// The decoded units, as the machine holds them.
constexpr const char* utf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";

// Makes spellings of one name equal: "Shift_JIS" gives "SHIFTJIS" and "utf-8" gives "UTF8". Only
// ASCII letters are raised, whatever the locale.
std::string plain_name(std::string_view charset) {
  std::string name;
  for (char c : charset) {
    if (c == '-' || c == '_') continue;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return name;
}

}  // namespace

bool is_shift_jis(std::string_view charset) {
  std::string name = plain_name(charset);
  for (std::string_view known : {"SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MS932", "MSKANJI"}) {
    if (name == known) return true;
  }
  return false;
}

ConsoleRenderer::ConsoleRenderer(const std::string& charset) {
  if (is_shift_jis(charset)) return;
  if (plain_name(charset) == "UTF8") {
    mode_ = Mode::utf8;
    return;
  }
  // Transliterated where the set can: full-width letters become ASCII ones.
  // A headword's letter is shown as it is or not at all.
  shows_ = iconv_open((charset + "//TRANSLIT").c_str(), utf32);
  shows_exactly_ = iconv_open(charset.c_str(), utf32);
  // One of the two may have opened; the destructor closes it.
  if (shows_ == no_converter || shows_exactly_ == no_converter) return;
  mode_ = Mode::iconv;
  units_.assign(1, U'\uFFFD');
  encode(shows_, "?");
  undecodable_.assign(out_.data(), used_);
  used_ = 0;
}

ConsoleRenderer::~ConsoleRenderer() {
  if (shows_ != no_converter) iconv_close(shows_);
  if (shows_exactly_ != no_converter) iconv_close(shows_exactly_);
}

std::string_view ConsoleRenderer::render_parts(std::string_view text, std::span<const TextSpan> headwords) {
  used_ = 0;
  if (mode_ == Mode::unchanged) {
    // Most prints hold no cursor escape: they go out as they came.
    ConsoleParts::Scan scan = parts_.scan(text);
    if (scan.shape != PrintShape::cursor_escapes) {
      parts_.take_whole();
      return text;
    }
  }
  for (const ConsolePart& part : parts_.split(text, headwords)) {
    switch (part.kind) {
      case ConsolePartKind::hide_cursor:
        append(ansi_hide);
        break;
      case ConsolePartKind::show_cursor:
        append(ansi_show);
        break;
      case ConsolePartKind::reverse_index:
        append(reverse_index);  // of a known length, so copied without a call
        break;
      case ConsolePartKind::shift_jis:
      case ConsolePartKind::code_page_1252:
      case ConsolePartKind::file_name:
        append_text(part);
        break;
    }
  }
  return {out_.data(), used_};
}

// The held bytes are handed out as parts_ gives them, not converted to the terminal's set.
std::string_view ConsoleRenderer::take_held() {
  held_ = parts_.take_held();
  return held_;
}

// With 100 bytes used and 50 wanted, out_ becomes 300 bytes, so small appends seldom allocate.
// Pointers into out_ taken before are no longer good.
void ConsoleRenderer::grow(std::size_t size) { out_.resize(2 * (used_ + size)); }

void ConsoleRenderer::append(std::string_view bytes) {
  // `bytes` must not point into out_, which room() may move.
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
}

void ConsoleRenderer::append_text(const ConsolePart& text) {
  // A file name came in the locale's own bytes, which the terminal shows as typed.
  if (text.kind == ConsolePartKind::file_name) {
    append(text.bytes);
    return;
  }
  switch (mode_) {
    case Mode::unchanged:
      append(text.bytes);
      break;
    case Mode::utf8: {
      char* start = room(utf8_room(text.bytes.size()));
      used_ += static_cast<std::size_t>(put_utf8_text(start, text) - start);
      break;
    }
    case Mode::iconv:
      if (units_.size() < utf32_room(text.bytes.size())) units_.resize(utf32_room(text.bytes.size()));
      units_.resize(static_cast<std::size_t>(put_utf32_text(units_.data(), text) - units_.data()));
      if (text.kind == ConsolePartKind::code_page_1252) {
        encode(shows_exactly_, undecodable_);
      } else {
        encode(shows_, "?");
      }
      break;
  }
}

// Appends units_ in the terminal's set; a character the encoder has no form
// for becomes `replacement`.
void ConsoleRenderer::encode(iconv_t encoder, std::string_view replacement) {
  char* in = reinterpret_cast<char*>(units_.data());
  std::size_t in_left = units_.size() * sizeof(char32_t);
  bool finished = false;  // all units taken; the shift state is returned to the start
  // Each pass fetches its output pointer anew, since append() and room() may move out_. When the
  // output is full, iconv leaves `in` at the first character not converted, and the next pass goes
  // on there with more room.
  for (;;) {
    char* start = room(in_left + 16);
    char* out = start;
    std::size_t out_left = out_.size() - used_;
    // The call without input writes the bytes that return a set with shift states, such as
    // ISO-2022-JP, to its start.
    std::size_t result = finished ? iconv(encoder, nullptr, nullptr, &out, &out_left)
                                  : iconv(encoder, &in, &in_left, &out, &out_left);
    // Counted before the result is looked at, because iconv has written the characters before the
    // one it stopped at.
    used_ += static_cast<std::size_t>(out - start);
    if (result != iconv_failed) {
      if (finished) break;
      finished = true;
    } else if (errno == E2BIG) {
      (void)room(2 * (out_.size() - used_) + 16);
    } else if (errno == EILSEQ) {
      append(replacement);
      in += sizeof(char32_t);
      // Skips the one unit that was replaced. If the second of three has no form, in_left goes
      // from 12 to 8 by the conversion and to 4 here.
      in_left -= sizeof(char32_t);
    } else {
      break;
    }
  }
}

}  // namespace dictprep
