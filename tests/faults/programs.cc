/*
 * Ties each executable to the model that predicts it. The expected result comes from running the
 * model and the actual one from starting the process, and both take their keys from the same table
 * entry, so the two can be compared.
 */
#include "programs.h"

#include "console_texts.h"
#include "text_mode.h"

namespace dictprep::faults {

// Empty for a program whose start banner does not come first.
std::string Program::before_opens() const {
  return model.start_banner_first ? testkit::dos(model.texts.start_banner) : "";
}

std::string Program::end_banner() const { return testkit::dos(model.texts.end_banner); }

Outcome Program::outcome(const std::vector<std::string>& inputs, const std::vector<std::string>& names) const {
  return model.run({.names = names, .inputs = inputs, .keys = keys});
}

// Built on the first call and kept until exit, so callers may hold references to its entries.
const std::vector<Program>& programs() {
  // UMLSWAP3 is told to go on; UMLSWAP2 finds no keys and keeps every umlaut byte.
  static const std::vector<Program> all{
      {.path = GLOSTAB_PATH, .model = testkit::glostab_model, .keys = "", .holds = Holds::built_line},
      {.path = UMLSWAP3_PATH, .model = testkit::umlswap3_model, .keys = "\r", .holds = Holds::changed_line},
      {.path = UMLSWAP2_PATH, .model = testkit::umlswap2_model, .keys = "", .holds = Holds::changed_line},
      {.path = NODUP_PATH, .model = testkit::nodup_model, .keys = "", .holds = Holds::group_line},
      {.path = PAIRUP_PATH, .model = testkit::pairup_model, .keys = "", .holds = Holds::nothing},
      {.path = UNPAIR_PATH, .model = testkit::unpair_model, .keys = "", .holds = Holds::nothing},
  };
  return all;
}

// Converted last, so the reason line gets CR LF as well.
std::string failure(std::string_view format, const std::string& name, std::string_view reason) {
  return testkit::dos(testkit::texts::failure(format, name, reason));
}

testkit::ProcessResult run(const Program& program, const std::vector<std::string>& args,
                           testkit::ProcessOptions options) {
  // The table's keys replace any input the caller set; the other options pass through unchanged.
  options.input = program.keys;
  return testkit::run_process(program.path, args, options);
}

}  // namespace dictprep::faults
