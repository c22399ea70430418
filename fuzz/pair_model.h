#pragma once

#include <string>
#include <vector>

#include "program_texts.h"

// What PAIRUP and UNPAIR make of their lines, for the two round-trip targets.
namespace dictprep::fuzzing {

struct Split {
  std::string odd, even;
};

// The lines in places 1, 3, 5, ... and 2, 4, 6, ...
Split split_model(const std::vector<std::string>& lines);

// A line of `leading`, then one of `following` while it lasts, until `leading` ends.
std::string interleave_model(const std::vector<std::string>& leading, const std::vector<std::string>& following);

// The start banner, a progress line for each line shown, the end banner.
std::string console_model(const ProgramTexts& texts, const std::vector<std::string>& shown);

// Runs UNPAIR over `file` and checks its outputs and console against the models.
Split checked_unpair(const std::string& file, std::size_t max_read);

// Runs PAIRUP over the two files and checks its outfile and console against the models.
std::string checked_pairup(const std::string& leading, const std::string& following, std::size_t max_read);

}  // namespace dictprep::fuzzing
