/*
 * Runs each program against its model and picks its outputs by argument number, which counts the
 * inputs first.
 */
#include "pair_runs.h"

#include "checked_run.h"
#include "pairup.h"
#include "unpair.h"

namespace dictprep::fuzzing {

Split checked_unpair(const std::string& file, std::size_t max_read) {
  testkit::Outcome run = checked_run(testkit::unpair_model, unpair_main, {file}, "", max_read);
  // An output the run did not make comes back empty, as operator[] adds it.
  return Split{.odd = run.files[2], .even = run.files[3]};
}

std::string checked_pairup(const std::string& leading, const std::string& following, std::size_t max_read) {
  return checked_run(testkit::pairup_model, pairup_main, {leading, following}, "", max_read).files[3];
}

}  // namespace dictprep::fuzzing
