// What a user sees of the headwords on a real (pseudo-)terminal: code page
// 1252 where a program shows a headword, the console's Shift-JIS everywhere
// else; and that the same runs with the console redirected write the
// programs' own bytes, unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "console_texts.h"
#include "program_model.h"
#include "terminal_session.h"
#include "text_mode.h"

namespace dictprep {
namespace {

using testkit::dos;
using testkit::ProcessOptions;
using testkit::TempDir;
using testkit::TerminalOptions;
using testkit::TerminalSession;
namespace texts = testkit::texts;

// Runs a program twice with the same arguments, first on a pseudo-terminal, where the whole screen
// must match, then with redirected streams, where output and errors are compared separately. The
// expectations sit in Case values, and check() is the one path that runs them. The redirected
// bytes do not vary with the locale, so one expected string can serve several cases. The UTF-8
// cases run in a loop; those for other character sets depend on locales built once for their suite
// and are skipped where these could not be made.
const std::string blanks20(20, ' ');
const std::string blanks25(25, ' ');
const std::string blanks30(30, ' ');

// UMLSWAP3's dialogue, in the console's code and as a UTF-8 terminal shows it.
const std::string umlswap3_dialogue =
    dos(std::string(texts::umlswap3_purpose_line) + std::string(texts::umlswap3_question_line) +
        std::string(texts::umlswap3_key_prompt));
// These literals carry their own CR LF and must not go through dos(), which would put a second CR
// before each LF.
const std::string umlswap3_dialogue_shown =
    "UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\r\n"
    "処理を続けていいですか？\r\n"
    "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\r\n";
// One question of UMLSWAP2, its answer and, when it is the line's last, the result line, redirected.
std::string umlswap2_asked(std::string_view line, std::string_view so_far, std::string_view answered) {
  // `line` is passed with its LF if the file has one. That is why the screen for Käse has an empty
  // line after +Käse, while Größe, a last line without LF, is followed directly by 'Gr'.
  return dos(texts::filled(texts::umlswap2_question, {line, so_far}) +
             texts::filled(texts::umlswap2_answer, {answered}));
}
std::string umlswap2_result(std::string_view line) { return dos(texts::filled(texts::umlswap2_result, {line})); }
std::string umlswap2_run(const std::string& asked) {
  return dos(texts::umlswap2.start_banner) + asked + dos(texts::umlswap2.end_banner);
}

// The order of the files matters: check() passes all inputs and then all outputs as the program's
// arguments. With empty `keys` it does not wait for a raw keyboard.
struct Run {
  const char* program;
  std::vector<std::pair<std::string, std::string>> inputs;  // file, bytes; named in this order
  std::vector<std::string> outputs;                         // further file names
  std::string keys = {};                                    // typed once the keyboard is raw
};

// `screen` merges both streams, while `out` and `err` are compared apart. A case that leaves `err`
// out therefore demands that nothing is written to standard error.
struct Case {
  const char* name;
  Run run;
  std::string locale;    // LC_ALL
  std::string screen;    // the whole screen, both streams, as the terminal shows them
  std::string out;       // standard output redirected, byte for byte
  std::string err = {};  // standard error redirected
};

// The literal is split because e is a hexadecimal digit and would otherwise be read as part of the
// \xDF escape.
const std::string groesse = "Gr\xF6\xDF" "e";  // a last line without its LF

// The line has one umlaut byte, so one question comes and one Return answers it with the
// conversion: K becomes Ka^.
const Run umlswap2_kase{.program = UMLSWAP2_PATH, .inputs = {{"in", "K\xE4se\r\n"}}, .outputs = {"out"}, .keys = "\r"};
const std::string umlswap2_kase_out =
    umlswap2_run(umlswap2_asked("K\xE4se\n", "K", "Ka^") + umlswap2_result("Ka^se\n"));

// Headword and gloss lines alternate, and only the headwords Übung and Café appear in the expected
// output, as u^bung and café.
const Run glostab_pairs{.program = GLOSTAB_PATH,
                        .inputs = {{"pairs", "\xDC" "bung\r\n(f.)\x97\xFB\x8F\x4B\r\nCaf\xE9\r\n(n.)x\r\n"}},
                        .outputs = {"records"}};
const std::string glostab_out = dos(texts::run_console(texts::glostab, {"u^bung", "caf\xE9"}));

// Built during static initialization from the strings and runs defined above, which must stay
// ahead of it in the file. On the screen ESC M moves the cursor up a line, so the blanks after a
// text cover what stood there before. For Größe the keys are Return and then space: the first
// turns Gr into Gro^, the second keeps the ß, giving Gro^ß. In the NODUP case byte C4 is no Ä but
// the half-width ﾄ of Shift-JIS, since the whole record is read in that code.
const Case utf8_cases[] = {
    {.name = "UMLSWAP2 asks about the ä of Käse",
     .run = umlswap2_kase,
     .locale = "C.UTF-8",
     .screen = "UMLSWAP2  start\r\n+Käse\r\n\r\n'K'\r\nRET=変換  SPC=無変換\r\n/Ka^/\r\n=Ka^se\r\n\r\nUMLSWAP2  end\r\n",
     .out = umlswap2_kase_out},
    {.name = "UMLSWAP2 keeps the ß of Größe and shows it",
     .run = {.program = UMLSWAP2_PATH, .inputs = {{"in", groesse}}, .outputs = {"out"}, .keys = "\r "},
     .locale = "C",  // counts as UTF-8
     .screen = "UMLSWAP2  start\r\n+Größe\r\n'Gr'\r\nRET=変換  SPC=無変換\r\n/Gro^/\r\n"
               "+Größe\r\n'Gro^'\r\nRET=変換  SPC=無変換\r\n/Gro^ß/\r\n=Gro^ße\r\nUMLSWAP2  end\r\n",
     .out = umlswap2_run(umlswap2_asked(groesse, "Gr", "Gro^") + umlswap2_asked(groesse, "Gro^", "Gro^\xDF") +
                         umlswap2_result("Gro^\xDF" "e"))},
    {.name = "GLOSTAB shows the converted headwords",
     .run = glostab_pairs,
     .locale = "C.UTF-8",
     .screen = "GLOSTAB  start\x1B[?25l\r\n\r\n\x1BMu^bung" + blanks20 + "\r\n\x1BMcafé" + blanks20 +
               "\r\n\x1BMGLOSTAB  end" + blanks20 + "\x1B[?25h\r\n",
     .out = glostab_out},
    {.name = "PAIRUP shows the lines of the headword file",
     .run = {.program = PAIRUP_PATH,
             .inputs = {{"heads", "Gr\xF6\xDF" "e\r\n\x80uro\r\n"}, {"glosses", "(f.)\x91\xE5\x82\xAB\x82\xB3\r\n"}},
             .outputs = {"pairs"}},
     .locale = "C.UTF-8",
     .screen = "PAIRUP  start\x1B[?25l\r\n\r\n\x1BMGröße\r\n" + blanks20 + "\r\n\x1BM€uro\r\n" + blanks20 +
               "\r\n\x1BMPAIRUP  end" + blanks20 + "\x1B[?25h\r\n",
     .out = dos(texts::run_console(texts::pairup, {"Gr\xF6\xDF" "e\n", "\x80uro\n"}))},
    {.name = "UNPAIR shows the headword lines, the five undefined bytes as U+FFFD",
     .run = {.program = UNPAIR_PATH,
             .inputs = {{"pairs", "M\xFCller\x81\x8D\x8F\x90\x9D\r\n(m.)\x89\xAE\r\n"}},
             .outputs = {"heads", "glosses"}},
     .locale = "C.UTF-8",
     .screen = "UNPAIR  start\x1B[?25l\r\n\r\n\x1BMMüller�����\r\n" + blanks20 + "\r\n\x1BMUNPAIR  end" + blanks20 +
               "\x1B[?25h\r\n",
     .out = dos(texts::run_console(texts::unpair, {"M\xFCller\x81\x8D\x8F\x90\x9D\n"}))},
    {.name = "UMLSWAP3's dialogue stays Japanese, its line is code page 1252",
     .run = {.program = UMLSWAP3_PATH, .inputs = {{"in", "Caf\xE9\r\n"}}, .outputs = {"out"}, .keys = "\r"},
     .locale = "C.UTF-8",
     .screen = umlswap3_dialogue_shown + "UMLSWAP3  start\x1B[?25l\r\n\x1BMCafé\r\nUMLSWAP3  end" + blanks25 +
               "\x1B[?25h\r\n",
     .out = umlswap3_dialogue + dos(texts::run_console(texts::umlswap3, {"Caf\xE9\n"}))},
    {.name = "NODUP's lines are whole records: Shift-JIS throughout",
     .run = {.program = NODUP_PATH,
             .inputs = {{"records", "\xC4pfel\t\t\t\x97\xD1\x8C\xE7\r\n\xC4pfel\t\t\t\x83\x8A\x83\x93\x83\x53\r\n"}},
             .outputs = {"kept", "duplicates"}},
     .locale = "C.UTF-8",
     .screen = "NODUP  start\x1B[?25l\r\nﾄpfel\r\n\x1BMﾄpfel" + blanks30 + "\r\n重複DATA=ﾄpfel\t\t\t林檎\r\n重複DATA=ﾄpfel\t\t\tリンゴ\r\n"
               "NODUP  end" + blanks25 + "\x1B[?25h\r\n",
     .out = dos(std::string(texts::nodup.start_banner) + texts::filled(texts::nodup_first_key, {"\xC4pfel"}) +
                texts::progress(texts::nodup, "\xC4pfel") + std::string(texts::nodup.end_banner)),
     .err = dos(texts::filled(texts::nodup_duplicate, {"\xC4pfel\t\t\t\x97\xD1\x8C\xE7\n"}) +
                texts::filled(texts::nodup_duplicate, {"\xC4pfel\t\t\t\x83\x8A\x83\x93\x83\x53\n"}))},
};

class HeadwordsOnATerminal : public ::testing::Test {
 protected:
  // Runs the case on a terminal and with both streams redirected to pipes.
  void check(const Case& c, const std::vector<std::string>& env) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args;
    for (const auto& [file, bytes] : c.run.inputs) args.push_back(dir.write(file, bytes));
    for (const std::string& file : c.run.outputs) args.push_back(dir.file(file));

    TerminalOptions options = TerminalOptions::exact();
    options.env = env;
    options.env.push_back("LC_ALL=" + c.locale);
    {
      TerminalSession session(c.run.program, args, options);
      if (!c.run.keys.empty()) {
        ASSERT_TRUE(session.wait_for_raw_keyboard()) << testkit::hexdump(session.screen());
        session.type(c.run.keys);
      }
      EXPECT_EQ(0, session.wait_for_end());
      EXPECT_BYTES(c.screen, session.screen());
    }

    ProcessOptions redirected;
    redirected.env = options.env;
    redirected.input = c.run.keys;
    testkit::ProcessResult result = testkit::run_process(c.run.program, args, redirected);
    EXPECT_EQ(0, result.status);
    EXPECT_BYTES(c.out, result.out);
    EXPECT_BYTES(c.err, result.err);
  }

  TempDir dir;
};

TEST_F(HeadwordsOnATerminal, InAUtf8Locale) {
  for (const Case& c : utf8_cases) check(c, {});
}

// A file name came from the command line in the locale's own bytes: the
// terminal shows it as typed, and redirected it stays those bytes.
struct NameCase {
  std::vector<std::string> args;  // in the run's folder, which holds "pairs" only
  std::string locale;
  std::string err;  // standard error, byte for byte, on the terminal and redirected
};

void expect_names_as_typed(const NameCase& c, const std::vector<std::string>& env) {
  TempDir dir;
  (void)dir.write("pairs", "Hund\r\n(m.)dog\r\n");
  TerminalOptions options = TerminalOptions::exact();
  options.directory = dir.path();
  options.env = env;
  options.env.push_back("LC_ALL=" + c.locale);
  {
    TerminalSession session(GLOSTAB_PATH, c.args, options);
    EXPECT_EQ(testkit::exit_status::failure, session.wait_for_end());
    EXPECT_BYTES(c.err, session.screen());
  }
  ProcessOptions redirected;
  redirected.env = options.env;
  redirected.directory = dir.path();
  testkit::ProcessResult result = testkit::run_process(GLOSTAB_PATH, c.args, redirected);
  EXPECT_EQ(testkit::exit_status::failure, result.status);
  EXPECT_BYTES(c.err, result.err);
}

TEST_F(HeadwordsOnATerminal, FileNamesShowAsTyped) {
  const std::string kaese = "K\xC3\xA4se.txt", jisho = "\xE8\xBE\x9E\xE6\x9B\xB8.txt";  // Käse.txt, 辞書.txt
  const std::string no_file = "  no such file\r\n";
  const NameCase cases[] = {
      {.args = {kaese, "out.txt"}, .locale = "C.UTF-8", .err = "Can't open infile '" + kaese + "'.\r\n" + no_file},
      {.args = {jisho, "out.txt"}, .locale = "C.UTF-8", .err = "Can't open infile '" + jisho + "'.\r\n" + no_file},
      {.args = {"pairs", "no/" + jisho},
       .locale = "C",
       .err = "can't open outfile 'no/" + jisho + "'.\r\n  no such folder\r\n"},
      // Not UTF-8 at all: still the bytes typed, however a terminal shows them.
      {.args = {"\xFF\x81.txt", "out.txt"}, .locale = "C.UTF-8", .err = "Can't open infile '\xFF\x81.txt'.\r\n" + no_file},
  };
  for (const NameCase& c : cases) expect_names_as_typed(c, {});
}

// Locales of other character sets, made for the test where the system can.
class OtherLocales : public HeadwordsOnATerminal {
 protected:
  // Runs once before the suite's first test, so both tests share the locales. A static function
  // has no fixture object, hence the static pointer instead of a member like `dir`.
  static void SetUpTestSuite() {
    locales = new TempDir;
    struct Made {
      const char* source;
      const char* charset;
      const char* name;
    };
    for (const Made& m : {Made{"ja_JP", "SHIFT_JIS", "ja_JP.SJIS"}, Made{"de_DE", "ISO-8859-1", "de_DE.ISO-8859-1"}}) {
      // A path, not a bare name: a bare name would go into the system's locales.
      std::string command = std::string("localedef --no-warnings=ascii -i ") + m.source + " -f " + m.charset + " " +
                            locales->file(m.name) + " >/dev/null 2>&1";
      (void)std::system(command.c_str());  // a warning fails it, yet makes the locale
    }
  }
  static void TearDownTestSuite() {
    delete locales;
    locales = nullptr;
  }
  // Looks for the result itself, because localedef's exit status also reports failure when a mere
  // warning came and the locale was made.
  static bool made(const std::string& locale) {
    struct stat info;
    return stat(locales->file(locale).c_str(), &info) == 0;
  }
  static TempDir* locales;
};
TempDir* OtherLocales::locales = nullptr;

TEST_F(OtherLocales, AShiftJisLocaleGetsTheBytesUnchanged) {
  if (!made("ja_JP.SJIS")) GTEST_SKIP() << "localedef cannot make a Shift-JIS locale here";
  // LOCPATH names the directory in which the C library looks up locales, so the name in LC_ALL
  // must equal the name of the entry made there.
  const std::vector<std::string> env{"LOCPATH=" + locales->path()};
  // The expected screen is the redirected output itself: here nothing is converted, and ä stays
  // the single byte E4.
  check({.name = "UMLSWAP2", .run = umlswap2_kase, .locale = "ja_JP.SJIS", .screen = umlswap2_kase_out,
         .out = umlswap2_kase_out},
        env);
  // The screen is spelled out instead of reusing glostab_out. Its cursor escapes are those of the
  // UTF-8 case, but é stays the one byte E9.
  check({.name = "GLOSTAB",
         .run = glostab_pairs,
         .locale = "ja_JP.SJIS",
         .screen = "GLOSTAB  start\x1B[?25l\r\n\r\n\x1BMu^bung" + blanks20 + "\r\n\x1BMcaf\xE9" + blanks20 +
                   "\r\n\x1BMGLOSTAB  end" + blanks20 + "\x1B[?25h\r\n",
         .out = glostab_out},
        env);
}

TEST_F(OtherLocales, ALatin1LocaleShowsWhatItHasAndQuestionMarksForTheRest) {
  if (!made("de_DE.ISO-8859-1")) GTEST_SKIP() << "localedef cannot make a Latin-1 locale here";
  const std::vector<std::string> env{"LOCPATH=" + locales->path()};
  check({.name = "UMLSWAP2",
         .run = umlswap2_kase,
         .locale = "de_DE.ISO-8859-1",
         .screen = "UMLSWAP2  start\r\n+K\xE4se\r\n\r\n'K'\r\nRET=??  SPC=???\r\n/Ka^/\r\n=Ka^se\r\n\r\nUMLSWAP2  end\r\n",
         .out = umlswap2_kase_out},
        env);
  expect_names_as_typed({.args = {"K\xE4se.txt", "out.txt"},
                         .locale = "de_DE.ISO-8859-1",
                         .err = "Can't open infile 'K\xE4se.txt'.\r\n  no such file\r\n"},
                        env);
  // The euro sign is not in Latin-1.
  check({.name = "UNPAIR",
         .run = {.program = UNPAIR_PATH, .inputs = {{"pairs", "\x80uro\r\nx\r\n"}}, .outputs = {"heads", "glosses"}},
         .locale = "de_DE.ISO-8859-1",
         .screen = "UNPAIR  start\x1B[?25l\r\n\r\n\x1BM?uro\r\n" + blanks20 + "\r\n\x1BMUNPAIR  end" + blanks20 +
                   "\x1B[?25h\r\n",
         .out = dos(texts::run_console(texts::unpair, {"\x80uro\n"}))},
        env);
}

}  // namespace
}  // namespace dictprep
