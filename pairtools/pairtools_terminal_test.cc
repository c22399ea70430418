// PAIRUP and UNPAIR on a pseudo-terminal: what a user's UTF-8 terminal shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "terminal_session.h"

namespace dictprep {
namespace {

using testkit::ConsoleText;
using testkit::cursor_escapes;
using testkit::dos;
using testkit::TerminalOptions;
using testkit::TerminalSession;
namespace texts = testkit::texts;

const std::string blanks(20, ' ');
const std::vector<std::string> hide_then_show{"hide", "show"};

// A shown piece ends in its own line feed, so the blanks go on the line below.
ConsoleText progress(std::string_view piece) { return ConsoleText().text("\x1BM").headword(piece).text(blanks + "\r\n"); }

const std::string kanji = "Kanji \x8A\xBF\x8E\x9A\r\n";  // 漢字
const std::string odd_bytes = "C:\\~\x80\r\n";            // 80 does not decode

// PAIRUP shows the lines of infile1 and UNPAIR the odd lines: the same
// headword lines of the same pair file.
TEST(PairToolsTerminal, ShowTheHeadwordLinesInUtf8) {
  testkit::TempDir dir;
  const std::string heads = kanji + odd_bytes;
  const std::string glosses = "(n.)x\r\ny\r\n";
  const std::string pairs = kanji + "(n.)x\r\n" + odd_bytes + "y\r\n";
  dir.write("heads", heads);
  dir.write("glosses", glosses);
  dir.write("pairs", pairs);
  struct Case {
    const texts::ProgramTexts& texts;
    const char* program;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> outputs;  // file, bytes
  };
  const Case cases[] = {
      {.texts = texts::pairup,
       .program = PAIRUP_PATH,
       .args = {dir.file("heads"), dir.file("glosses"), dir.file("paired")},
       .outputs = {{"paired", pairs}}},
      {.texts = texts::unpair,
       .program = UNPAIR_PATH,
       .args = {dir.file("pairs"), dir.file("heads1"), dir.file("glosses2")},
       .outputs = {{"heads1", heads}, {"glosses2", glosses}}},
  };
  for (const Case& c : cases) {
    const std::string name(c.texts.name);
    SCOPED_TRACE(name);
    TerminalSession run(c.program, c.args, TerminalOptions::exact());
    EXPECT_EQ(testkit::exit_status::success, run.wait_for_end());
    // A headword line is code page 1252 on a terminal.
    EXPECT_BYTES(name + "  start\x1B[?25l\r\n\r\n"
                 "\x1BMKanji Š¿Žš\r\n" + blanks + "\r\n"
                 "\x1BMC:\\~€\r\n" + blanks + "\r\n"
                 "\x1BM" + name + "  end" + blanks + "\x1B[?25h\r\n",
                 run.screen());
    EXPECT_BYTES(run.as_shown(ConsoleText()
                                  .text(name + "  start\x1B[>5h\r\n\r\n")
                                  .then(progress(kanji))
                                  .then(progress(odd_bytes))
                                  .text("\x1BM" + name + "  end" + blanks + "\x1B[>5l\r\n")),
                 run.screen());
    EXPECT_EQ(hide_then_show, cursor_escapes(run.screen()));
    for (const auto& [file, bytes] : c.outputs) EXPECT_BYTES(bytes, dir.read(file)) << file;
  }
}

}  // namespace
}  // namespace dictprep
