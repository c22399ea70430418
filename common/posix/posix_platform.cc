#include "posix_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "errno_failure.h"
#include "fd_stream.h"
#include "terminal_guard.h"
#include "terminal_sink.h"

namespace dictprep {

namespace {

// A standard stream the caller closed would be taken by the first file the
// run opens, and console text would then land in the user's file.
void keep_standard_streams_open() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor: `fd` itself, since those below it are open.
      if (::open("/dev/null", O_RDWR) != fd) return;
    }
  }
}

bool is_character_device(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

PosixPlatform::PosixPlatform() {
  keep_standard_streams_open();
  out_is_device_ = is_character_device(1);
  err_is_device_ = is_character_device(2);
  bool out_is_terminal = isatty(1) == 1;
  bool err_is_terminal = isatty(2) == 1;
  std::string charset = out_is_terminal || err_is_terminal ? locale_charset() : std::string();
  auto console_sink = [&](int fd, bool is_terminal) -> std::unique_ptr<ByteSink> {
    if (is_terminal) return std::make_unique<TerminalSink>(fd, charset);
    return std::make_unique<FdSink>(fd, false);
  };
  out_ = console_sink(1, out_is_terminal);
  err_ = console_sink(2, err_is_terminal);
  if (out_is_terminal || err_is_terminal) terminal_guard::install();
}

PosixPlatform::~PosixPlatform() {
  // An escape start still held back goes out before the cursor is shown.
  out_.reset();
  err_.reset();
  terminal_guard::restore();
}

OpenedInput PosixPlatform::open_input(const FileName& name) {
  OpenedInput opened;
  int fd = ::open(std::string(name.text).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    opened.failure = errno_failure(errno);
    return opened;
  }
  struct stat info;
  bool statted = fstat(fd, &info) == 0;
  if (!statted || S_ISDIR(info.st_mode)) {
    opened.failure = errno_failure(statted ? EISDIR : errno);
    ::close(fd);
    return opened;
  }
  if (S_ISREG(info.st_mode)) {
    opened.has_id = true;
    opened.id = FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  }
  opened.source = std::make_unique<FdSource>(fd);
  return opened;
}

OpenedOutput PosixPlatform::open_output(const FileName& name, std::span<const FileId> protect) {
  OpenedOutput opened;
  // Opened without O_TRUNC, so a file that turns out to be an input of the
  // run can be given back untouched.
  int fd = ::open(std::string(name.text).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    opened.failure = errno_failure(errno, true);
    return opened;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    opened.failure = errno_failure(errno);
    ::close(fd);
    return opened;
  }
  if (S_ISREG(info.st_mode)) {
    FileId id{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    auto protected_file = std::find(protect.begin(), protect.end(), id);
    if (protected_file != protect.end()) {
      opened.failure = {.cause = FailureCause::file_of_the_run,
                        .run_file = static_cast<std::size_t>(protected_file - protect.begin())};
      ::close(fd);
      return opened;
    }
    if (ftruncate(fd, 0) != 0) {
      opened.failure = errno_failure(errno);
      ::close(fd);
      return opened;
    }
    opened.has_id = true;
    opened.id = id;
  }
  opened.sink = std::make_unique<FdSink>(fd, true);
  return opened;
}

int PosixPlatform::read_key() {
  if (keyboard_ended_) return -1;
  // A terminal stays raw from the first key to the end of the run, so keys
  // typed between two questions are neither echoed nor translated. Other
  // input is taken as it comes.
  terminal_guard::enter_raw_keyboard();
  unsigned char byte;
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    keyboard_ended_ = true;
    return -1;
  }
}

}  // namespace dictprep
