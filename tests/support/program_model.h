#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console_texts.h"

// What each of the six programs makes of its inputs and keys, worked out the
// plain way (whole strings, line by line, byte by byte) and apart from the
// programs' own code: every output file, both console streams and the
// status of a run whose files all open. The fuzz targets, the fault tests and
// the end-to-end tests hold the programs to it.
namespace dictprep::testkit {

namespace exit_status {
inline constexpr int success = 0;
inline constexpr int failure = 1;  // a file, a read, a write, the console, or UMLSWAP3 told to stop
inline constexpr int wrong_argument_count = 2;
}  // namespace exit_status

// The keys the programs answer to; every other byte is just another key.
inline constexpr char enter_key = '\r';
inline constexpr char space_key = ' ';

struct FileRole {
  std::string_view name;  // as the usage line calls it
  bool output;
  std::string_view open_failure;
  std::string_view io_failure;  // a read failure of an input, a write failure of an output
};

struct ModelInput {
  std::vector<std::string> names{};   // every file argument as given, argument 1 first
  std::vector<std::string> inputs{};  // the bytes of each input argument, in order, as on disk
  std::string keys{};                 // the keyboard's bytes, in order; then it ends
};

// Everything a run leaves, as it reaches the console and the disk (CR LF).
struct Outcome {
  int status = exit_status::success;
  std::string out{};
  std::string err{};
  std::map<int, std::string> files{};  // every output the run made, by argument number
};

struct ProgramModel {
  const texts::ProgramTexts& texts;
  std::span<const FileRole> files;  // argument 1 first
  bool start_banner_first;          // before the argument check and the opens
  bool closes_before_end_banner;    // so a failed close comes before the end banner
  Outcome (*run)(const ModelInput&);

  std::vector<int> input_arguments() const;
  std::vector<int> output_arguments() const;
};

extern const ProgramModel glostab_model;
extern const ProgramModel umlswap3_model;
extern const ProgramModel umlswap2_model;
extern const ProgramModel nodup_model;
extern const ProgramModel pairup_model;
extern const ProgramModel unpair_model;

// GLOSTAB, UMLSWAP3, UMLSWAP2, NODUP, PAIRUP, UNPAIR.
std::span<const ProgramModel* const> program_models();

// NODUP's key: the bytes before the first tab or blank; the whole line, LF
// and all, when it holds neither.
std::string_view nodup_key(std::string_view line);

}  // namespace dictprep::testkit
