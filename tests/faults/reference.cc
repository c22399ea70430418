/*
 * Works out, with plain string operations, what each of six line-based programs should print and
 * write. Each outcome function takes its lines from text_lines, gathers the console text and each
 * output file in separate strings with bare LF line ends, and puts them through dos only when it
 * builds the Outcome. The functions share nothing but constants and small helpers, so they can be
 * called in any order.
 */
#include "reference.h"

#include "bytes.h"
#include "umlswap_testing.h"

namespace dictprep::faults {

namespace {

using testing::dos;

// Round parentheses matter here: with braces these would be strings of two characters, not runs of
// blanks.
const std::string blanks20(20, ' ');
const std::string blanks25(25, ' ');
const std::string blanks30(30, ' ');

bool ends_with_lf(const std::string& line) { return !line.empty() && line.back() == '\n'; }

std::string without_lf(std::string line) {
  if (ends_with_lf(line)) line.pop_back();
  return line;
}

// Ä Ö Ü ä ö ü ß in code page 1252 and their spellings, in the same order.
std::string spelled(char byte) {
  const std::string_view umlauts = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
  const char* const spellings[] = {"A^", "O^", "U^", "a^", "o^", "u^", "s|s"};
  // The position found is the index into spellings: FC is at 5 and gives "u^". Any other byte
  // gives an empty string, which callers use as the test for "not an umlaut".
  std::size_t at = umlauts.find(byte);
  return at == std::string_view::npos ? "" : spellings[at];
}

// Covers a to z and the five codes after z, up to 7F.
bool small_or_after(int byte) { return byte >= 0x61 && byte <= 0x7F; }

// Lowers the first letter only when a small letter follows it, directly or after a '^'. "K\xE4se"
// becomes "Ka^se" and then "ka^se", while "DNA" stays as it is.
std::string headword(const std::string& line) {
  std::string word = without_lf(transliterated(line));
  // Gives 0 past the end, so one-letter and empty words need no length checks below.
  auto at = [&](std::size_t i) -> unsigned char { return i < word.size() ? static_cast<unsigned char>(word[i]) : 0; };
  if (at(0) >= 'A' && at(0) <= 'Z' && (small_or_after(at(1)) || (at(1) == '^' && small_or_after(at(2))))) {
    word[0] = static_cast<char>(at(0) + 0x20);
  }
  return word;
}

// The gender code and the rest of the gloss.
std::pair<std::string, std::string> gender_split(const std::string& gloss) {
  // The first match wins, so "(m/f.)" must stand before "(m/f."; the other way round, its closing
  // parenthesis would be left in the gloss.
  const std::pair<const char*, const char*> markers[] = {{"(m.)", "m"},   {"(f.)", "f"},   {"(n.)", "n"},
                                                         {"(pl.)", "S"},  {"(f.pl.)", "fS"}, {"(m/f)", "mf"},
                                                         {"(m/f.)", "mf"}, {"(m/f.", "mf"}};
  for (const auto& [marker, code] : markers) {
    std::string_view text(marker);
    if (gloss.compare(0, text.size(), text) == 0) return {code, gloss.substr(text.size())};
  }
  return {"", gloss};
}

// Without a tab or blank the whole line is the key, its LF included.
std::string key_of(const std::string& line) { return line.substr(0, line.find_first_of("\t ")); }

// The result has already been through dos, so nodup_outcome uses it as it is.
std::string message(std::string_view text, std::string_view name) {
  return dos(std::string(text) + "'" + std::string(name) + "'.\n");
}

}  // namespace

std::vector<std::string> text_lines(std::string_view file) {
  file = file.substr(0, file.find('\x1A'));
  std::vector<std::string> lines;
  while (!file.empty()) {
    std::size_t lf = file.find('\n');
    std::string line(file.substr(0, lf == std::string_view::npos ? file.size() : lf + 1));
    // Must come before the CR is erased, as it needs the raw length: 3 for "a\r\n", not 2.
    file.remove_prefix(line.size());
    if (line.size() >= 2 && line.ends_with("\r\n")) line.erase(line.size() - 2, 1);
    lines.push_back(line);
  }
  return lines;
}

std::string transliterated(std::string_view text) {
  std::string out;
  for (char byte : text) {
    std::string spelling = spelled(byte);
    if (spelling.empty()) {
      out += byte;
    } else {
      out += spelling;
    }
  }
  return out;
}

// Lines alternate between headword and gloss. "K\xE4se\n" and "(m.)x\n" make the record
// "ka^se\t\tm\tx\n": headword has dropped the first LF, and the gloss's own LF ends the record.
Outcome glostab_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>&) {
  std::string out = "GLOSTAB  start\x1B[>5h\n\n", records;
  bool is_headword = true;
  for (const std::string& line : text_lines(inputs[0])) {
    if (is_headword) {
      std::string word = headword(line);
      out += "\x1BM" + word + blanks20 + "\n";
      records += word + "\t\t";
    } else {
      auto [code, rest] = gender_split(line);
      records += code + "\t" + rest;
    }
    is_headword = !is_headword;
  }
  out += "\x1BMGLOSTAB  end" + blanks20 + "\x1B[>5l\n";
  return {0, dos(out), "", {{2, dos(records)}}};
}

Outcome umlswap3_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>&) {
  std::string out, converted;
  for (const std::string& line : text_lines(inputs[0])) {
    out += "\x1BM" + transliterated(line);
    converted += transliterated(line);
  }
  // Only the progress text goes through dos here; the three constants are joined as they are.
  return {0, testing::dialogue + testing::umlswap3_start + dos(out) + testing::umlswap3_end, "",
          {{2, dos(converted)}}};
}

Outcome umlswap2_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>&) {
  const std::string choices = "RET=\x95\xCF\x8A\xB7  SPC=\x96\xB3\x95\xCF\x8A\xB7\n";
  std::string out = "UMLSWAP2  start\n", kept;
  for (const std::string& line : text_lines(inputs[0])) {
    std::string so_far;
    for (char byte : line) {
      if (!spelled(byte).empty()) {
        // Shows the output before this byte is added: for "K\xE4se" the question quotes 'K', and
        // the answer below it shows the umlaut too.
        out += "+" + line + "\n'" + so_far + "'\n" + choices;
        so_far += byte;  // no key: every umlaut byte is kept
        out += "/" + so_far + "/\n";
      } else {
        so_far += byte;
      }
    }
    out += "=" + so_far + "\n";
    kept += so_far;
  }
  return {0, dos(out + "UMLSWAP2  end\n"), "", {{2, dos(kept)}}};
}

Outcome nodup_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names) {
  std::string out = "NODUP  start\x1B[>5h\n";
  std::vector<std::string> lines = text_lines(inputs[0]);
  if (lines.empty()) return {1, dos(out), message("Can't read infile ", names[0]), {}};
  // The literal is split because D and A are hex digits and would otherwise be read as part of the
  // last escape.
  const std::string duplicate = "\x8F\x64\x95\xA1" "DATA=";
  // held is the first line of the current run of equal keys. Only neighbouring lines are compared,
  // so equal keys with another key between them are no duplicates.
  std::string held = lines[0], err, kept, repeated;
  bool in_group = false;
  out += key_of(held) + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    out += "\x1BM" + key_of(line) + blanks30 + "\n";
    if (key_of(line) == key_of(held)) {
      // The held line is reported once, with its first duplicate. For keys a, a, b the kept file
      // gets the first a and b, the other file both a lines.
      if (!in_group) {
        err += duplicate + held;
        repeated += held;
        in_group = true;
      }
      err += duplicate + line;
      repeated += line;
    } else {
      kept += held;
      held = line;
      in_group = false;
    }
  }
  // The last group has no following key to release it, so its line is added here.
  kept += held;
  out += "NODUP  end" + blanks25 + "\x1B[>5l\n";
  return {0, dos(out), dos(err), {{2, dos(kept)}, {3, dos(repeated)}}};
}

Outcome pairup_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>&) {
  std::vector<std::string> first = text_lines(inputs[0]), second = text_lines(inputs[1]);
  std::string out = "PAIRUP  start\x1B[>5h\n\n", pairs;
  // The first input sets the number of pairs: further lines of the second are ignored, and where
  // the second runs out the first's lines stand alone.
  for (std::size_t i = 0; i < first.size(); ++i) {
    out += "\x1BM" + first[i] + blanks20 + "\n";
    pairs += first[i];
    if (i < second.size()) pairs += second[i];
  }
  out += "\x1BMPAIRUP  end" + blanks20 + "\x1B[>5l\n";
  return {0, dos(out), "", {{3, dos(pairs)}}};
}

Outcome unpair_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>&) {
  std::string out = "UNPAIR  start\x1B[>5h\n\n", odd, even;
  bool is_odd = true;
  for (const std::string& line : text_lines(inputs[0])) {
    if (is_odd) {
      out += "\x1BM" + line + blanks20 + "\n";
      odd += line;
    } else {
      even += line;
    }
    is_odd = !is_odd;
  }
  out += "\x1BMUNPAIR  end" + blanks20 + "\x1B[>5l\n";
  return {0, dos(out), "", {{2, dos(odd)}, {3, dos(even)}}};
}

}  // namespace dictprep::faults
