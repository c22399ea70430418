#pragma once

#include <cstdlib>
#include <string_view>

namespace dictprep::testkit {

// DICTPREP_ROW=TEXT runs only the table rows whose name holds TEXT, so that
// one row of a table can be run and debugged alone; unset, every row runs.
inline bool row_selected(std::string_view name) {
  const char* wanted = std::getenv("DICTPREP_ROW");
  return wanted == nullptr || name.find(wanted) != std::string_view::npos;
}

}  // namespace dictprep::testkit
