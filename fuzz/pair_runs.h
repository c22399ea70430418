#pragma once

#include <cstddef>
#include <string>

// UNPAIR and PAIRUP, each held to its model, for the two round trips.
namespace dictprep::fuzzing {

struct Split {
  std::string odd, even;
};

Split checked_unpair(const std::string& file, std::size_t max_read);
std::string checked_pairup(const std::string& leading, const std::string& following, std::size_t max_read);

}  // namespace dictprep::fuzzing
