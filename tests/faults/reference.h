#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// What each program makes of its inputs, worked out the plain way, line by
// line over whole strings, apart from the programs' own code: the expected
// bytes of the fault and bad-input tests.
namespace dictprep::faults {

// Everything a run leaves, in the form it reaches the console and the disk.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  std::map<int, std::string> files;  // the outputs, by argument number
};

// The lines of a file as the programs read them: up to the first byte 26,
// each with its LF, CR LF as LF; a last line without LF as it is.
std::vector<std::string> text_lines(std::string_view file);

// Every umlaut byte replaced by its ASCII spelling.
std::string transliterated(std::string_view text);

// `inputs` holds the bytes of the input arguments in order, `names` every
// argument as given. UMLSWAP3 is answered with Enter, UMLSWAP2 with no key.
Outcome glostab_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);
Outcome umlswap3_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);
Outcome umlswap2_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);
Outcome nodup_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);
Outcome pairup_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);
Outcome unpair_outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names);

}  // namespace dictprep::faults
