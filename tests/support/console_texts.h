#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every console text of the six programs, written out here byte for byte and
// apart from their sources, so that a wrong text in a program cannot hide in
// a test's expectation. Memory form: LF where the console gets CR LF (`dos`
// turns one into the other). "%s" and "%d" stand where a program puts a
// name, a line, a key or a count; `filled` puts them in.
namespace dictprep::testkit::texts {

struct ProgramTexts {
  std::string_view name;
  std::string_view usage;
  std::string_view start_banner;
  std::string_view end_banner;
  std::string_view progress;  // empty: the program prints none
};

inline constexpr ProgramTexts glostab{
    .name = "GLOSTAB",
    .usage = " usage: GLOSTAB infile-name outfile-name \n",
    .start_banner = "GLOSTAB  start\x1B[>5h\n\n",
    .end_banner = "\x1BMGLOSTAB  end                    \x1B[>5l\n",  // 20 blanks
    .progress = "\x1BM%s                    \n",                      // 20 blanks
};

inline constexpr ProgramTexts umlswap3{
    .name = "UMLSWAP3",
    .usage = " usage: UMLSWAP3 infile-name outfile-name \n",
    .start_banner = "UMLSWAP3  start\x1B[>5h\n",
    .end_banner = "UMLSWAP3  end                         \x1B[>5l\n",  // 25 blanks
    .progress = "\x1BM%s",
};

inline constexpr ProgramTexts umlswap2{
    .name = "UMLSWAP2",
    .usage = " usage: UMLSWAP2 infile-name outfile-name \n",
    .start_banner = "UMLSWAP2  start\n",
    .end_banner = "UMLSWAP2  end\n",
    .progress = "",
};

inline constexpr ProgramTexts nodup{
    .name = "NODUP",
    .usage = " usage: NODUP infile outfile errfile\n",
    .start_banner = "NODUP  start\x1B[>5h\n",
    .end_banner = "NODUP  end                         \x1B[>5l\n",  // 25 blanks
    .progress = "\x1BM%s                              \n",          // 30 blanks
};

inline constexpr ProgramTexts pairup{
    .name = "PAIRUP",
    .usage = " usage: PAIRUP infile1 infile2 outfile \n",
    .start_banner = "PAIRUP  start\x1B[>5h\n\n",
    .end_banner = "\x1BMPAIRUP  end                    \x1B[>5l\n",  // 20 blanks
    .progress = "\x1BM%s                    \n",                     // 20 blanks
};

inline constexpr ProgramTexts unpair{
    .name = "UNPAIR",
    .usage = " usage: UNPAIR infile outfile1 outfile2 \n",
    .start_banner = "UNPAIR  start\x1B[>5h\n\n",
    .end_banner = "\x1BMUNPAIR  end                    \x1B[>5l\n",  // 20 blanks
    .progress = "\x1BM%s                    \n",                     // 20 blanks
};

// "ﾊﾟﾗﾒﾀﾉ ｶｽﾞｶﾞ ﾁｶﾞｲﾏｽ. %d\n" in half-width katakana, with the count
// of words the program got, its own name included; the usage line follows.
inline constexpr std::string_view wrong_argument_count =
    "\xCA\xDF\xD7\xD2\xC0\xC9 \xB6\xBD\xDE\xB6\xDE \xC1\xB6\xDE\xB2\xCF\xBD. %d\n";

// Failure messages, with the file's name as the command line gave it. Only the
// first file's messages and every read message begin with a capital.
inline constexpr std::string_view cant_open_infile = "Can't open infile '%s'.\n";
inline constexpr std::string_view cant_read_infile = "Can't read infile '%s'.\n";
inline constexpr std::string_view cant_open_infile1 = "Can't open infile1 '%s'.\n";
inline constexpr std::string_view cant_read_infile1 = "Can't read infile1 '%s'.\n";
inline constexpr std::string_view cant_open_infile2 = "can't open infile2 '%s'.\n";
inline constexpr std::string_view cant_read_infile2 = "Can't read infile2 '%s'.\n";
inline constexpr std::string_view cant_open_outfile = "can't open outfile '%s'.\n";
inline constexpr std::string_view cant_write_outfile = "can't write outfile '%s'.\n";
inline constexpr std::string_view cant_open_errfile = "can't open errfile '%s'.\n";
inline constexpr std::string_view cant_write_errfile = "can't write errfile '%s'.\n";

// UMLSWAP3's dialogue, before its start banner.
// "UMLSWAP3は自動でWindowsｺｰﾄﾞをJapan-DOSｺｰﾄﾞに変換します\n"
inline constexpr std::string_view umlswap3_purpose_line =
    "UMLSWAP3\x82\xCD\x8E\xA9\x93\xAE\x82\xC5" "Windows" "\xBA\xB0\xC4\xDE\x82\xF0" "Japan-DOS"
    "\xBA\xB0\xC4\xDE\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB7\n";
// "処理を続けていいですか？\n"
inline constexpr std::string_view umlswap3_question_line =
    "\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x82\xAF\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48\n";
// "　Ｙｅｓ=ret　Ｎｏ=spc　を押して下さい\n", the blanks full-width (81 40);
// printed again after every key that is neither Enter nor Space.
inline constexpr std::string_view umlswap3_key_prompt =
    "\x81\x40\x82\x78\x82\x85\x82\x93" "=ret" "\x81\x40\x82\x6D\x82\x8F" "=spc"
    "\x81\x40\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\n";
// "UMLSWAP3　を停止します\n", after Space or the end of the keys.
inline constexpr std::string_view umlswap3_stop_message =
    "UMLSWAP3\x81\x40\x82\xF0\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\n";

// UMLSWAP2 at each umlaut byte: the whole line as read and the output so far,
// then "RET=変換  SPC=無変換\n" (two ASCII blanks).
inline constexpr std::string_view umlswap2_question =
    "+%s\n'%s'\nRET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\n";
inline constexpr std::string_view umlswap2_answer = "/%s/\n";  // the output so far, after the key
inline constexpr std::string_view umlswap2_result = "=%s\n";   // the whole output line

// NODUP: the first line's key, once; "重複DATA=%s" with the whole line, whose
// own LF ends the message, for every line that goes to errfile.
inline constexpr std::string_view nodup_first_key = "%s\n";
inline constexpr std::string_view nodup_duplicate = "\x8F\x64\x95\xA1" "DATA=%s";

// `format` with each "%s" or "%d" replaced by the next of `values`.
inline std::string filled(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string text;
  const std::string_view* value = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    bool placeholder = format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd');
    if (placeholder && value != values.end()) {
      text += *value++;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

// The two lines of a wrong argument count.
inline std::string wrong_count(const ProgramTexts& program, int words) {
  return filled(wrong_argument_count, {std::to_string(words)}) + std::string(program.usage);
}

// The line after every failure message that names a file: two blanks, why, LF.
namespace reasons {
inline constexpr std::string_view no_such_file = "  no such file\n";
inline constexpr std::string_view no_such_folder = "  no such folder\n";
inline constexpr std::string_view permission_denied = "  permission denied\n";
inline constexpr std::string_view is_a_folder = "  it is a folder\n";
inline constexpr std::string_view disk_full = "  no space left on the disk\n";
inline constexpr std::string_view device_error = "  the device reported an error\n";
inline constexpr std::string_view holds_no_line = "  it holds no line\n";
// An output that is the file `name` of the run's argument `argument` ("infile").
inline std::string file_of_the_run(std::string_view argument, std::string_view name) {
  return "  it is " + std::string(argument) + " '" + std::string(name) + "' of this run\n";
}
}  // namespace reasons

// A failure message for the file `name`, and its reason line.
inline std::string failure(std::string_view format, std::string_view name, std::string_view reason) {
  return filled(format, {name}) + std::string(reason);
}

// One progress line with `shown`.
inline std::string progress(const ProgramTexts& program, std::string_view shown) {
  return filled(program.progress, {shown});
}

// A progress line for each of `shown`, in order.
inline std::string progress_lines(const ProgramTexts& program, const std::vector<std::string>& shown) {
  std::string lines;
  for (const std::string& line : shown) lines += progress(program, line);
  return lines;
}

// A whole run on standard output: the start banner, a progress line for each
// of `shown`, the end banner.
inline std::string run_console(const ProgramTexts& program, const std::vector<std::string>& shown) {
  return std::string(program.start_banner) + progress_lines(program, shown) + std::string(program.end_banner);
}

}  // namespace dictprep::testkit::texts
