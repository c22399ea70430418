/*
 * Flushes buffered text before the sink closes; later calls report only writer failures.
 */
#include "run_files.h"

namespace dictprep {

bool OutputFile::close() {
  if (closed_) return !writer_.failed();
  closed_ = true;
  bool flushed = writer_.flush();
  bool released = sink_->close();
  return flushed && released;
}

}  // namespace dictprep
