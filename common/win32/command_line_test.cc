#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "code_page_932.h"

namespace dictprep {
namespace {

TEST(CodePage932, ANameIsItsBytesWithOneQuestionMarkPerCharacterOutside) {
  struct Case {
    std::wstring typed;
    std::string bytes;
    bool fits;
  };
  const Case cases[] = {
      {.typed = L"in.txt", .bytes = "in.txt", .fits = true},
      {.typed = L".\\in", .bytes = ".\\in", .fits = true},
      {.typed = L"\u65E5\u672C.txt", .bytes = "\x93\xFA\x96\x7B.txt", .fits = true},  // 日本
      {.typed = L"\uFF76\uFF85", .bytes = "\xB6\xC5", .fits = true},                    // ｶﾅ: one byte each
      {.typed = L"\u03A9", .bytes = "\x83\xB6", .fits = true},                          // Ω is in it
      // No best fit: ä is not a.
      {.typed = L"K\u00E4se", .bytes = "K?se", .fits = false},
      {.typed = L"\uD55C\uAE00", .bytes = "??", .fits = false},            // Korean
      {.typed = L"a\U0001F600b", .bytes = "a?b", .fits = false},           // one character, two units
      {.typed = std::wstring(L"x\xD800y"), .bytes = "x?y", .fits = false},  // an unpaired surrogate
      {.typed = L"\u00A5", .bytes = "?", .fits = false},                   // not 5C, which is a backslash
  };
  for (const Case& c : cases) {
    EXPECT_BYTES(c.bytes, to_code_page_932(c.typed));
    EXPECT_EQ(c.fits, fits_code_page_932(c.typed)) << c.bytes;
  }
}

TEST(CommandLine, TheProgramsSeeBytesAndFilesOpenAsTyped) {
  const wchar_t* words[] = {L"glostab.exe", L"K\u00E4se.txt", L"\u65E5\u672C.txt"};
  CommandLine line(3, words);
  ASSERT_EQ(3, line.argc());
  EXPECT_BYTES("K?se.txt", line.argv()[1]);
  EXPECT_BYTES("\x93\xFA\x96\x7B.txt", line.argv()[2]);
  EXPECT_EQ(nullptr, line.argv()[3]);
  EXPECT_EQ(L"K\u00E4se.txt", line.typed({line.argv()[1], 1}));
  EXPECT_EQ(L"\u65E5\u672C.txt", line.typed({line.argv()[2], 2}));
  ASSERT_EQ(3u, line.words().size());
  EXPECT_EQ(L"K\u00E4se.txt", line.words()[1]);
}

TEST(CommandLine, WordsWithTheSameBytesAreTheirOwnByArgument) {
  const wchar_t* words[] = {L"pairup.exe", L"\u00E4", L"\u00F6", L"\u00FC"};
  CommandLine line(4, words);
  for (int k = 1; k < 4; ++k) EXPECT_BYTES("?", line.argv()[k]);
  EXPECT_EQ(L"\u00FC", line.typed({"?", 3}));
  EXPECT_EQ(L"\u00E4", line.typed({"?", 1}));
  EXPECT_EQ(L"\u00F6", line.typed({"?", 2}));
  // A name that is not its argument's bytes, or of no argument, is read as code page 932.
  EXPECT_EQ(L"\u65E5", line.typed({"\x93\xFA", 1}));
  EXPECT_EQ(L"\u65E5", line.typed({"\x93\xFA", 0}));
  EXPECT_EQ(L"?", line.typed({"?", 4}));
}

}  // namespace
}  // namespace dictprep
