#include "console_render.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace dictprep {

namespace {

constexpr std::string_view dos_hide = "\x1B[>5h";
constexpr std::string_view dos_show = "\x1B[>5l";
constexpr std::string_view dos_cursor_prefix = "\x1B[>5";
constexpr std::string_view ansi_hide = "\x1B[?25l";
constexpr std::string_view ansi_show = "\x1B[?25h";

constexpr char replacement_utf32[4] = {'\xFD', '\xFF', '\0', '\0'};  // U+FFFD, little-endian

const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t iconv_failed = static_cast<std::size_t>(-1);

}  // namespace

bool is_shift_jis(std::string_view charset) {
  std::string name;
  for (char c : charset) {
    if (c == '-' || c == '_') continue;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  for (std::string_view known : {"SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MS932", "MSKANJI"}) {
    if (name == known) return true;
  }
  return false;
}

ConsoleRenderer::ConsoleRenderer(const std::string& charset)
    : decoder_(no_converter), encoder_(no_converter) {
  if (is_shift_jis(charset)) return;
  decoder_ = iconv_open("UTF-32LE", "CP932");
  // Transliterated where the set can: full-width letters become ASCII ones.
  encoder_ = iconv_open((charset + "//TRANSLIT").c_str(), "UTF-32LE");
  converts_ = decoder_ != no_converter && encoder_ != no_converter;
}

ConsoleRenderer::~ConsoleRenderer() {
  if (decoder_ != no_converter) iconv_close(decoder_);
  if (encoder_ != no_converter) iconv_close(encoder_);
}

std::string_view ConsoleRenderer::render(std::string_view text) {
  out_.clear();
  hid_ = false;
  if (!held_.empty()) {
    joined_.assign(held_);
    joined_.append(text);
    held_.clear();
    text = joined_;
  }
  std::size_t run = 0;  // start of the text not yet rendered
  std::size_t from = 0;
  // ESC is never the second byte of a double-byte character, so the search
  // may run over the text byte by byte.
  for (;;) {
    std::size_t escape = text.find('\x1B', from);
    if (escape == std::string_view::npos) break;
    std::string_view rest = text.substr(escape);
    std::string_view ansi;
    if (rest.starts_with(dos_hide)) {
      ansi = ansi_hide;
      hidden_ = hid_ = true;
    } else if (rest.starts_with(dos_show)) {
      ansi = ansi_show;
      hidden_ = false;
    } else if (rest.size() < dos_hide.size() && dos_cursor_prefix.starts_with(rest)) {
      append_text(text.substr(run, escape - run));
      held_.assign(rest);
      return out_;
    } else {
      from = escape + 1;  // another escape: its bytes are text like any other
      continue;
    }
    append_text(text.substr(run, escape - run));
    out_.append(ansi);
    run = from = escape + dos_hide.size();
  }
  append_text(text.substr(run));
  return out_;
}

std::string_view ConsoleRenderer::take_held() {
  out_.assign(held_);
  held_.clear();
  return out_;
}

void ConsoleRenderer::append_text(std::string_view text) {
  if (text.empty()) return;
  if (!converts_) {
    out_.append(text);
    return;
  }
  decode(text);
  encode();
}

void ConsoleRenderer::decode(std::string_view text) {
  // Every byte makes at most one character, so this room always suffices.
  units_.resize(4 * text.size());
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out = units_.data();
  std::size_t out_left = units_.size();
  while (in_left > 0) {
    if (iconv(decoder_, &in, &in_left, &out, &out_left) != iconv_failed) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // Not a character of the code page (or a lead byte at the very end).
    std::memcpy(out, replacement_utf32, sizeof replacement_utf32);
    out += sizeof replacement_utf32;
    out_left -= sizeof replacement_utf32;
    ++in;
    --in_left;
  }
  units_.resize(static_cast<std::size_t>(out - units_.data()));
}

void ConsoleRenderer::encode() {
  char* in = units_.data();
  std::size_t in_left = units_.size();
  std::size_t used = out_.size();
  out_.resize(used + in_left + 16);
  auto grow = [&] { out_.resize(2 * out_.size()); };
  bool finished = false;  // all units taken; the shift state is returned to the start
  for (;;) {
    char* out = out_.data() + used;
    std::size_t out_left = out_.size() - used;
    std::size_t result = finished ? iconv(encoder_, nullptr, nullptr, &out, &out_left)
                                  : iconv(encoder_, &in, &in_left, &out, &out_left);
    used = static_cast<std::size_t>(out - out_.data());
    if (result != iconv_failed) {
      if (finished) break;
      finished = true;
    } else if (errno == E2BIG) {
      grow();
    } else if (errno == EILSEQ) {
      // A character the set has no form for, not even a transliterated one.
      if (used == out_.size()) grow();
      out_[used++] = '?';
      in += 4;
      in_left -= 4;
    } else {
      break;
    }
  }
  out_.resize(used);
}

}  // namespace dictprep
