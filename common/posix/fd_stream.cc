/*
 * Reads and writes on a descriptor are repeated when a signal interrupts them; another error is
 * kept as a FileFailure for failure() to hand out.
 */
#include "fd_stream.h"

#include <unistd.h>

#include <cerrno>

#include "errno_failure.h"

namespace dictprep {

FdSink::~FdSink() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

bool FdSink::write(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t done = ::write(fd_, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      failure_ = errno_failure(errno);
      return false;
    }
    // write() may take only a part: with 60 of 100 bytes taken, the next turn sends the other 40.
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool FdSink::close() {
  if (!owned_ || fd_ < 0) return true;
  int result = ::close(fd_);
  if (result != 0) failure_ = errno_failure(errno);
  // Cleared even when the close failed, so the destructor does not close the number a second time.
  fd_ = -1;
  return result == 0;
}

FdSource::~FdSource() {
  if (fd_ >= 0) ::close(fd_);
}

long FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      failure_ = errno_failure(errno);
      return -1;
    }
  }
}

}  // namespace dictprep
