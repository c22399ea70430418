// The line reader against text mode written the plain way. Reads of sizes
// the fuzzer picks (so CR LF falls across every edge), a read failure at the
// end, lines changed by the program that got them, and files whose lines
// cross the reader's block edge or outgrow its block.
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "invariant.h"
#include "line_reader.h"
#include "text_mode.h"

namespace dictprep::fuzzing {
namespace {

// Hands out `data` in reads of the sizes given, in turn; then ends or fails.
// Reading on after that, or after a read that held byte 26, is a fault.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string data, std::vector<std::size_t> sizes, bool fails_at_end)
      : data_(std::move(data)), sizes_(std::move(sizes)), fails_at_end_(fails_at_end) {}

  long read(char* buffer, std::size_t size) override {
    require(!done_, "no read after the end, a failure or byte 26");
    require(size > 0, "a read asks for at least one byte");
    if (position_ == data_.size()) {
      done_ = true;
      return fails_at_end_ ? -1 : 0;
    }
    std::size_t count = std::min({size, sizes_[turn_++ % sizes_.size()], data_.size() - position_});
    std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    if (std::memchr(buffer, '\x1A', count) != nullptr) done_ = true;
    return static_cast<long>(count);
  }

 private:
  std::string data_;
  std::vector<std::size_t> sizes_;
  bool fails_at_end_;
  std::size_t position_ = 0;
  std::size_t turn_ = 0;
  bool done_ = false;
};

}  // namespace

void check(FuzzInput& input) {
  std::uint8_t options = input.byte();
  bool fails_at_end = (options & 1) != 0;
  bool program_changes_lines = (options & 2) != 0;
  std::vector<std::size_t> sizes;
  for (int count = input.byte() % 8; count >= 0; --count) sizes.push_back(read_size(input.byte()));
  std::string disk = line_file(input);

  std::string expected = testkit::memory_text(disk);
  bool fails = fails_at_end && disk.find('\x1A') == std::string::npos;
  if (fails) expected.resize(expected.rfind('\n') + 1);  // the unfinished line is not handed out

  LineReader reader(std::make_unique<ChunkedSource>(disk, sizes, fails_at_end));
  std::string got;
  LineReader::Result result;
  for (;;) {
    PaddedLine line;
    result = reader.next(line);
    if (result != LineReader::Result::line) break;
    std::string_view text = line.text();
    require(!text.empty(), "a line holds at least one byte");
    require(got.empty() || got.back() == '\n', "only the last line may end without LF");
    require(text.find('\n') >= text.size() - 1, "an LF ends its line");
    got += text;
    // The program may write over its line: the reader must not read it again.
    if (program_changes_lines) std::memset(const_cast<char*>(line.data()), '\n', line.size());
  }
  require(result == (fails ? LineReader::Result::failure : LineReader::Result::end),
          fails ? "a failed read is reported" : "the input ends without failure");
  // Each line as text mode writes it back: its LF as CR LF.
  require_bytes(testkit::dos(expected), got, "the lines are the file in text mode");
  LineReader::Result again;
  for (int i = 0; i < 2; ++i) {
    PaddedLine line;
    again = reader.next(line);
    require(again == result, "the end of the input is remembered");
  }
}

}  // namespace dictprep::fuzzing
