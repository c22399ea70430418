// Bad input through every Windows program, byte for byte as on Linux: CR LF,
// lone CRs, CR CR LF, byte 26, NUL, undecodable Shift-JIS, and a line of
// 100 MB, with the console on a pipe, in a file and on the null device.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "side_by_side.h"

namespace dictprep::windows {
namespace {

// Every byte that text mode acts on, in every place, with umlauts, a
// duplicate key for NODUP and a last line without LF.
const std::string mixed = std::string("\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\n")  // a gloss in Shift-JIS
                          + "a\rb\r\n"                  // a lone CR stays
                          + "c\r\r\n"                   // of CR CR LF one CR stays
                          + std::string("d\0e\r\n", 5)  // the line ends at its NUL for the programs
                          + "lone\nlf\n"
                          + "Apfel\tx\r\nApfel\ty\r\n"  // NODUP's duplicates
                          + "\x81\r\n\xFD\xFE\xFF\r\n\x82\r\n"  // Shift-JIS that does not decode
                          + "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\r\n"
                          + "last";

TEST(BadInput, EveryProgramGivesTheLinuxBytes) {
  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {.name = "mixed", .input = mixed},
      {.name = "byte 26 in the middle", .input = "Hund\r\n(m.)dog\r\nKatze\x1A" "ignored\r\n"},
      {.name = "byte 26 first", .input = "\x1A" "Hund\r\n"},
      {.name = "empty", .input = ""},
      {.name = "only line feeds", .input = "\n\n\r\n\n"},
      {.name = "CR at the very end", .input = "Hund\r\n(m.)dog\r"},
  };
  for (const Program& program : programs()) {
    for (const Case& c : cases) {
      for (Console console : {Console::pipe, Console::file, Console::null_device}) {
        SCOPED_TRACE(std::string(c.name) + ", console " + std::to_string(static_cast<int>(console)));
        expect_same(program, {.args = usual_args(program), .files = {{"in", c.input}}, .keys = program.keys,
                              .console = console});
      }
    }
  }
}

TEST(BadInput, UmlswapAnswersAsOnLinux) {
  const Program& umlswap2 = programs()[2];
  ASSERT_EQ("UMLSWAP2", umlswap2.name);
  for (const std::string keys : {"\r", " \r", "\r\n\r", "\x1B\r", "\xE0\x48\r"}) {
    expect_same(umlswap2, {.args = {"in", "out"}, .files = {{"in", mixed}}, .keys = keys});
  }
  const Program& umlswap3 = programs()[1];
  for (const std::string keys : {"", " ", "y\r", "\n"}) {
    expect_same(umlswap3, {.args = {"in", "out"}, .files = {{"in", mixed}}, .keys = keys});
  }
}

// Written at test time, never kept: a 100 MB line with lone CRs and no
// umlaut byte (UMLSWAP2 would ask at each), between short lines, then
// byte 26 and bytes that are never read.
void write_long_line(const std::string& folder) {
  std::ofstream in(folder + "/in", std::ios::binary);
  in << "Kopf\r\n(m.)Gloss\r\n";
  std::string block;
  while (block.size() < (1 << 20)) block += "Wort\rzeile abc ";
  block.resize(1 << 20);
  for (std::size_t written = 0; written < 100'000'000; written += block.size()) {
    in.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), 100'000'000 - written)));
  }
  in << "\r\r\n(f.)Ende\r\nApfel\tx\r\nApfel\ty\r\n\x1A" "never read\r\n";
}

TEST(BadInput, ALineOf100MegabytesIsOneLineWhole) {
  for (const Program& program : programs()) {
    expect_same(program, {.args = usual_args(program), .keys = program.keys, .console = Console::file},
                write_long_line);
  }
}

}  // namespace
}  // namespace dictprep::windows
