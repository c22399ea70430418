// write_console_probe <console file>
// The least a Windows program can do for the prints of a run on a console:
// one WriteConsoleW per print, with the console's VT processing on. The
// console file is what a program wrote to standard output redirected (its
// banners and progress lines, code page 1252 text, CR LF); each "\eM" starts
// a print, and the DOS cursor escapes become their VT forms. Redirected, the
// probe writes the same UTF-16 with one WriteFile per print.

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring widened(std::string_view bytes) {
  std::wstring units(bytes.size(), L'\0');
  int size = MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), units.data(),
                                 static_cast<int>(units.size()));
  units.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return units;
}

void replace_all(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The prints, each begun by "\eM" but the first.
std::vector<std::wstring> prints_of(const std::string& console) {
  std::vector<std::wstring> prints;
  std::size_t start = 0;
  while (start < console.size()) {
    std::size_t next = console.find("\x1BM", start + 1);
    if (next == std::string::npos) next = console.size();
    std::wstring print = widened(std::string_view(console).substr(start, next - start));
    replace_all(print, L"\x1B[>5h", L"\x1B[?25l");
    replace_all(print, L"\x1B[>5l", L"\x1B[?25h");
    prints.push_back(std::move(print));
    start = next;
  }
  return prints;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_console_probe console-file\n", stderr);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) return 1;
  std::string console;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) console.append(buffer, got);
  std::fclose(file);
  std::vector<std::wstring> prints = prints_of(console);

  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD found = 0;
  bool is_console = GetConsoleMode(out, &found) != 0;
  if (is_console) SetConsoleMode(out, found | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  for (const std::wstring& print : prints) {
    DWORD done = 0;
    auto size = static_cast<DWORD>(print.size());
    BOOL written = is_console ? WriteConsoleW(out, print.data(), size, &done, nullptr)
                              : WriteFile(out, print.data(), size * sizeof(wchar_t), &done, nullptr);
    if (!written) return 1;
  }
  if (is_console) SetConsoleMode(out, found);
  return 0;
}
