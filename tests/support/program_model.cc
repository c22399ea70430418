/*
 * Builds the expected result of a whole run out of strings, with no state kept between runs. Each
 * run function walks the lines file_lines gives it, adds to console text and output text as it
 * goes, and passes them through dos() once, when it fills the Outcome, so the steps before that
 * work with plain LF. The numbers that key Outcome::files are argument numbers counted from 1, and
 * must agree with the places of the outputs in the FileRole tables. The ProgramModel objects at
 * the end tie texts, table and run function together, and callers reach them by name or through
 * program_models().
 */
#include "program_model.h"

#include "text_mode.h"
#include "umlaut_spelling.h"

namespace dictprep::testkit {

namespace {

using texts::filled;

constexpr FileRole infile{.name = "infile",
                          .output = false,
                          .open_failure = texts::cant_open_infile,
                          .io_failure = texts::cant_read_infile};
constexpr FileRole outfile{.name = "outfile",
                           .output = true,
                           .open_failure = texts::cant_open_outfile,
                           .io_failure = texts::cant_write_outfile};

// The place in a table is the argument number less one: outfile at index 1 is argument 2, the key
// under which the run functions file its bytes.
constexpr FileRole one_input_one_output[] = {infile, outfile};
constexpr FileRole nodup_files[] = {
    infile,
    outfile,
    {.name = "errfile",
     .output = true,
     .open_failure = texts::cant_open_errfile,
     .io_failure = texts::cant_write_errfile},
};
// Two inputs come first, so outfile is argument 3 here, and ModelInput::inputs[1] holds the bytes
// of infile2.
constexpr FileRole pairup_files[] = {
    {.name = "infile1",
     .output = false,
     .open_failure = texts::cant_open_infile1,
     .io_failure = texts::cant_read_infile1},
    {.name = "infile2",
     .output = false,
     .open_failure = texts::cant_open_infile2,
     .io_failure = texts::cant_read_infile2},
    outfile,
};
// Both outputs speak of "outfile" in their messages.
constexpr FileRole unpair_files[] = {
    infile,
    {.name = "outfile1",
     .output = true,
     .open_failure = texts::cant_open_outfile,
     .io_failure = texts::cant_write_outfile},
    {.name = "outfile2",
     .output = true,
     .open_failure = texts::cant_open_outfile,
     .io_failure = texts::cant_write_outfile},
};

bool ends_with_lf(std::string_view line) { return !line.empty() && line.back() == '\n'; }

// Takes off one LF at most; a last line without one comes back whole. The result points into the
// caller's line.
std::string_view without_lf(std::string_view line) {
  return ends_with_lf(line) ? line.substr(0, line.size() - 1) : line;
}

// Small letters and the five bytes { | } ~ DEL after them; no byte from 80 hex on.
bool lowers_a_capital(unsigned char byte) { return byte >= 0x61 && byte <= 0x7F; }

// Spells the umlauts out first and judges the capital on the result, since spelling can change the
// bytes looked at. Only the first byte can change case: "Haus" gives "haus", while "USA" stays, as
// its second byte is no small letter.
std::string glostab_headword(std::string_view line) {
  std::string word = spelled_out(without_lf(line));
  // Past the end this gives 0, which is neither a capital nor in the range that lowers one, so
  // words shorter than three bytes need no length check.
  auto at = [&](std::size_t i) -> unsigned char {
    return i < word.size() ? static_cast<unsigned char>(word[i]) : 0;
  };
  bool capital = at(0) >= 'A' && at(0) <= 'Z';
  // '^' is 5E hex, just outside the range, so the byte behind it decides: "E^tat" gives "e^tat",
  // but "E^T" stays as it is.
  if (capital && (lowers_a_capital(at(1)) || (at(1) == '^' && lowers_a_capital(at(2))))) {
    word[0] = static_cast<char>(at(0) + ('a' - 'A'));
  }
  return word;
}

struct GenderMarker {
  std::string_view marker;
  std::string_view code;
};

// The first that begins the gloss counts; "(m/f.)" comes before "(m/f.",
// its own first five bytes.
constexpr GenderMarker gender_markers[] = {
    {.marker = "(m.)", .code = "m"},
    {.marker = "(f.)", .code = "f"},
    {.marker = "(n.)", .code = "n"},
    {.marker = "(pl.)", .code = "S"},
    {.marker = "(f.pl.)", .code = "fS"},
    {.marker = "(m/f)", .code = "mf"},
    {.marker = "(m/f.)", .code = "mf"},
    {.marker = "(m/f.", .code = "mf"},
};

// The gender code, a tab and the gloss without its marker.
std::string glostab_gloss_fields(std::string_view gloss) {
  for (const GenderMarker& row : gender_markers) {
    if (gloss.starts_with(row.marker)) {
      // Only the marker goes; a blank behind it and the LF stay. "(n.) house" gives "n", a tab and
      // " house".
      return std::string(row.code) + "\t" + std::string(gloss.substr(row.marker.size()));
    }
  }
  // The tab is written even with no code, so the gloss stays in the same field of every record.
  return "\t" + std::string(gloss);
}

// Lines are taken in turn as headword and gloss. The headword has lost its LF and the gloss keeps
// its own, which ends the record. With an odd number of lines the last record stops after its two
// tabs.
Outcome glostab_run(const ModelInput& input) {
  std::string out(texts::glostab.start_banner), records;
  bool headword_line = true;
  for (const std::string& line : file_lines(input.inputs[0])) {
    if (headword_line) {
      std::string headword = glostab_headword(line);
      out += texts::progress(texts::glostab, headword);
      records += headword + "\t\t";
    } else {
      records += glostab_gloss_fields(line);
    }
    headword_line = !headword_line;
  }
  out += texts::glostab.end_banner;
  return {.out = dos(out), .files = {{2, dos(records)}}};
}

// Enter goes on; Space, or the end of the keys, stops with an empty outfile;
// every other byte asks again.
Outcome umlswap3_run(const ModelInput& input) {
  std::string out = std::string(texts::umlswap3_purpose_line) + std::string(texts::umlswap3_question_line) +
                    std::string(texts::umlswap3_key_prompt);
  bool goes_on = false;
  for (char key : input.keys) {
    if (key == enter_key) {
      goes_on = true;
      break;
    }
    if (key == space_key) break;
    // One prompt is already out before the first key, so the keys "xy" and then Enter show three
    // prompts. Keys after the deciding one are not looked at.
    out += texts::umlswap3_key_prompt;
  }
  if (!goes_on) {
    out += texts::umlswap3_stop_message;
    // The entry with empty bytes says that outfile was made and left empty, which differs from
    // having no entry at all.
    return {.status = exit_status::failure, .out = dos(out), .files = {{2, ""}}};
  }
  out += texts::umlswap3.start_banner;
  std::string converted;
  for (const std::string& line : file_lines(input.inputs[0])) {
    std::string spelled = spelled_out(line);
    converted += spelled;
    out += texts::progress(texts::umlswap3, spelled);
  }
  out += texts::umlswap3.end_banner;
  return {.out = dos(out), .files = {{2, dos(converted)}}};
}

// Each umlaut byte takes the next key, across lines: Enter spells it out,
// every other key, and the end of the keys, keeps it.
Outcome umlswap2_run(const ModelInput& input) {
  std::string out(texts::umlswap2.start_banner), converted;
  // Counts questions asked, not keys present, so it may run past the end of the keys; the size
  // test below must come before the lookup. With a single Enter and two umlauts, the first is
  // spelled out and the second kept.
  std::size_t next_key = 0;
  for (const std::string& line : file_lines(input.inputs[0])) {
    std::string output;
    for (char byte : line) {
      std::string_view spelling = umlaut_spelling(byte);
      if (spelling.empty()) {
        output += byte;
        continue;
      }
      // The question shows the whole line as read and the output so far, still without the byte
      // being asked about.
      out += filled(texts::umlswap2_question, {line, output});
      bool enter = next_key < input.keys.size() && input.keys[next_key] == enter_key;
      ++next_key;
      if (enter) {
        output += spelling;
      } else {
        output += byte;
      }
      out += filled(texts::umlswap2_answer, {output});
    }
    converted += output;
    // Shown for each line, also for one that held no umlaut and asked nothing.
    out += filled(texts::umlswap2_result, {output});
  }
  out += texts::umlswap2.end_banner;
  return {.out = dos(out), .files = {{2, dos(converted)}}};
}

// The first line of each group of neighbouring lines with one key to
// outfile; every line of a group of two or more to errfile, each announced.
Outcome nodup_run(const ModelInput& input) {
  std::string out(texts::nodup.start_banner);
  std::vector<std::string> lines = file_lines(input.inputs[0]);
  // The code below needs a first line to hold. With none, the run leaves its start banner, a read
  // failure and no entry in the files map.
  if (lines.empty()) {
    // Before either output is made.
    return {.status = exit_status::failure,
            .out = dos(out),
            .err = dos(texts::failure(texts::cant_read_infile, input.names[0], texts::reasons::holds_no_line))};
  }
  std::string err, kept, repeated;
  // The first line of the current group. It goes to outfile only once the group has ended, when a
  // line with another key arrives or the input runs out.
  std::string held = lines[0];
  // True once the held line has gone to errfile, so that a group of three writes its first line
  // there once, not twice.
  bool in_duplicate_group = false;
  out += filled(texts::nodup_first_key, {nodup_key(held)});
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    out += texts::progress(texts::nodup, nodup_key(line));
    if (nodup_key(line) == nodup_key(held)) {
      if (!in_duplicate_group) {
        err += filled(texts::nodup_duplicate, {held});
        repeated += held;
        in_duplicate_group = true;
      }
      err += filled(texts::nodup_duplicate, {line});
      repeated += line;
    } else {
      kept += held;
      held = line;
      in_duplicate_group = false;
    }
  }
  // The last group has no following line to end it, so its first line is added here.
  kept += held;
  out += texts::nodup.end_banner;
  return {.out = dos(out), .err = dos(err), .files = {{2, dos(kept)}, {3, dos(repeated)}}};
}

// A line of infile1, then one of infile2 while it lasts, until infile1 ends.
Outcome pairup_run(const ModelInput& input) {
  std::vector<std::string> leading = file_lines(input.inputs[0]);
  std::vector<std::string> following = file_lines(input.inputs[1]);
  std::string out(texts::pairup.start_banner), pairs;
  // The length of infile1 alone sets the end. Three lines against one give 1, 1, 2, 3 with the
  // second from infile2; lines left over in infile2 are dropped.
  for (std::size_t i = 0; i < leading.size(); ++i) {
    out += texts::progress(texts::pairup, leading[i]);
    pairs += leading[i];
    if (i < following.size()) pairs += following[i];
  }
  out += texts::pairup.end_banner;
  return {.out = dos(out), .files = {{3, dos(pairs)}}};
}

// Lines 1, 3, 5, ... to outfile1, each shown; lines 2, 4, 6, ... to outfile2.
Outcome unpair_run(const ModelInput& input) {
  std::string out(texts::unpair.start_banner), odd, even;
  bool odd_line = true;
  for (const std::string& line : file_lines(input.inputs[0])) {
    if (odd_line) {
      out += texts::progress(texts::unpair, line);
      odd += line;
    } else {
      even += line;
    }
    odd_line = !odd_line;
  }
  out += texts::unpair.end_banner;
  // An input of one line still gives outfile2, with no bytes in it.
  return {.out = dos(out), .files = {{2, dos(odd)}, {3, dos(even)}}};
}

// Adds 1 to the index because word 0 of a command line is the program. For UNPAIR this gives 1 for
// inputs, and 2 and 3 for outputs.
std::vector<int> arguments(std::span<const FileRole> files, bool outputs) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].output == outputs) numbers.push_back(static_cast<int>(i) + 1);
  }
  return numbers;
}

}  // namespace

// With no tab or blank, find_first_of gives npos and substr takes the whole line. So "a" with its
// LF has another key than "a 1", and a line that starts with a blank has an empty key. The result
// points into `line`.
std::string_view nodup_key(std::string_view line) { return line.substr(0, line.find_first_of("\t ")); }

std::vector<int> ProgramModel::input_arguments() const { return arguments(files, false); }
std::vector<int> ProgramModel::output_arguments() const { return arguments(files, true); }

// The model refers to its texts and file table and does not copy them, so both need static
// storage.
const ProgramModel glostab_model{
    .texts = texts::glostab,
    .files = one_input_one_output,
    .start_banner_first = false,
    .closes_before_end_banner = false,
    .run = glostab_run,
};
const ProgramModel umlswap3_model{
    .texts = texts::umlswap3,
    .files = one_input_one_output,
    .start_banner_first = false,
    .closes_before_end_banner = false,
    .run = umlswap3_run,
};
const ProgramModel umlswap2_model{
    .texts = texts::umlswap2,
    .files = one_input_one_output,
    .start_banner_first = false,
    .closes_before_end_banner = false,
    .run = umlswap2_run,
};
// The one model whose start banner comes before the argument check, so a run with wrong arguments
// has it too.
const ProgramModel nodup_model{
    .texts = texts::nodup,
    .files = nodup_files,
    .start_banner_first = true,
    .closes_before_end_banner = true,
    .run = nodup_run,
};
const ProgramModel pairup_model{
    .texts = texts::pairup,
    .files = pairup_files,
    .start_banner_first = false,
    .closes_before_end_banner = true,
    .run = pairup_run,
};
const ProgramModel unpair_model{
    .texts = texts::unpair,
    .files = unpair_files,
    .start_banner_first = false,
    .closes_before_end_banner = true,
    .run = unpair_run,
};

// The array is static because the span handed out only points into it.
std::span<const ProgramModel* const> program_models() {
  static const ProgramModel* const all[] = {&glostab_model, &umlswap3_model, &umlswap2_model,
                                            &nodup_model,   &pairup_model,   &unpair_model};
  return all;
}

}  // namespace dictprep::testkit
