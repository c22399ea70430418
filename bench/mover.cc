// mover [--block BYTES] --input FILE... [--output FILE BYTES]... [--stdout BYTES] [--stderr BYTES]
//       [--console-writes RECORDING]
// The yardstick of the benchmark: moves as many bytes as a program does and
// looks at none of them. It reads its inputs in blocks and writes each output
// its number of bytes, in blocks too, keeping pace with the input read, so
// that reads and writes interleave as a program's do. --stdout and --stderr
// are console streams redirected to a file, written like outputs;
// --console-writes replays a program's console writes on a device one
// write() each, with the lengths record_console took from a real run.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t error_stream_bit = 1u << 31;

[[noreturn]] void fail(const char* what, const char* name) {
  std::fprintf(stderr, "mover: %s %s: %s\n", what, name, std::strerror(errno));
  std::exit(1);
}

[[noreturn]] void usage() {
  std::fputs("usage: mover [--block BYTES] --input FILE... [--output FILE BYTES]... [--stdout BYTES]\n"
             "             [--stderr BYTES] [--console-writes RECORDING]\n",
             stderr);
  std::exit(2);
}

std::uint64_t number(const char* text) {
  std::uint64_t value = 0;
  const char* end = text + std::strlen(text);
  if (std::from_chars(text, end, value).ptr != end || end == text) usage();
  return value;
}

// At least one write(), also for no bytes, as a program's print of nothing.
void write_all(int fd, const char* data, std::size_t size) {
  do {
    ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      fail("cannot write to descriptor", std::to_string(fd).c_str());
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  } while (size > 0);
}

struct Input {
  int fd;
  std::uint64_t size;
  std::uint64_t read = 0;
  bool ended = false;
};

// A file or a console stream on a file: written in whole blocks as a
// buffered writer does, the rest at the end.
struct Output {
  int fd;
  std::uint64_t total;
  std::uint64_t written = 0;
};

// The console writes of a run on a device, read from the recording in
// chunks and replayed one write() each.
class Replay {
 public:
  explicit Replay(const char* name) : fd_(::open(name, O_RDONLY | O_CLOEXEC)) {
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0) fail("cannot open", name);
    count_ = static_cast<std::uint64_t>(info.st_size) / sizeof(std::uint32_t);
  }
  std::uint64_t count() const { return count_; }
  std::uint64_t done() const { return done_; }
  // Replays writes until `due` of them are done.
  void until(std::uint64_t due, const char* bytes, std::size_t bytes_size) {
    while (done_ < due) {
      if (next_ == chunk_.size()) refill();
      std::uint32_t entry = chunk_[next_++];
      std::size_t length = entry & ~error_stream_bit;
      if (length > bytes_size) {
        if (scratch_.size() < length) scratch_.resize(length);
        bytes = scratch_.data();
        bytes_size = scratch_.size();
      }
      write_all((entry & error_stream_bit) != 0 ? 2 : 1, bytes, length);
      ++done_;
    }
  }

 private:
  void refill() {
    chunk_.resize(16384);
    ssize_t got = ::read(fd_, chunk_.data(), chunk_.size() * sizeof chunk_[0]);
    if (got <= 0) fail("cannot read", "the recording");
    chunk_.resize(static_cast<std::size_t>(got) / sizeof chunk_[0]);
    next_ = 0;
  }

  int fd_;
  std::uint64_t count_ = 0;
  std::uint64_t done_ = 0;
  std::vector<std::uint32_t> chunk_;
  std::size_t next_ = 0;
  std::vector<char> scratch_;
};

// What is due of `total` once `part` of `whole` is read.
std::uint64_t share(std::uint64_t total, std::uint64_t part, std::uint64_t whole) {
  if (part >= whole) return total;
  return std::min(total, static_cast<std::uint64_t>(static_cast<long double>(total) * part / whole));
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t block = 1024 * 1024;
  std::vector<Input> inputs;
  std::vector<Output> outputs;
  std::unique_ptr<Replay> replay;
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    auto value = [&] {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (option == "--block") {
      block = number(value());
      if (block == 0) usage();
    } else if (option == "--input") {
      const char* name = value();
      int fd = ::open(name, O_RDONLY | O_CLOEXEC);
      struct stat info;
      if (fd < 0 || fstat(fd, &info) != 0) fail("cannot open", name);
      inputs.push_back({fd, static_cast<std::uint64_t>(info.st_size)});
    } else if (option == "--output") {
      const char* name = value();
      std::uint64_t total = number(value());
      int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0) fail("cannot open", name);
      outputs.push_back({fd, total});
    } else if (option == "--stdout") {
      outputs.push_back({1, number(value())});
    } else if (option == "--stderr") {
      outputs.push_back({2, number(value())});
    } else if (option == "--console-writes") {
      replay = std::make_unique<Replay>(value());
    } else {
      usage();
    }
  }
  if (inputs.empty()) usage();

  std::unique_ptr<char[]> buffer(new char[block]);
  std::memset(buffer.get(), 'x', block);
  std::uint64_t whole = 0, consumed = 0;
  for (const Input& input : inputs) whole += input.size;

  auto keep_pace = [&](bool at_end) {
    for (Output& output : outputs) {
      std::uint64_t due = share(output.total, consumed, whole);
      while (due - output.written >= block || (at_end && due > output.written)) {
        std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(block, due - output.written));
        write_all(output.fd, buffer.get(), size);
        output.written += size;
      }
    }
    if (replay) replay->until(at_end ? replay->count() : share(replay->count(), consumed, whole), buffer.get(), block);
  };

  for (;;) {
    // The input furthest behind goes next, so two inputs are read side by side.
    Input* next = nullptr;
    for (Input& input : inputs) {
      if (input.ended) continue;
      if (next == nullptr || input.read * std::max<std::uint64_t>(next->size, 1) <
                                 next->read * std::max<std::uint64_t>(input.size, 1)) {
        next = &input;
      }
    }
    if (next == nullptr) break;
    ssize_t got = ::read(next->fd, buffer.get(), block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("cannot read", "an input");
    if (got == 0) {
      next->ended = true;
      continue;
    }
    next->read += static_cast<std::uint64_t>(got);
    consumed += static_cast<std::uint64_t>(got);
    keep_pace(false);
  }
  consumed = whole;
  keep_pace(true);
  for (const Output& output : outputs) {
    if (output.fd > 2 && ::close(output.fd) != 0) fail("cannot close", "an output");
  }
  return 0;
}
