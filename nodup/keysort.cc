#include "keysort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "frame.h"
#include "nodup.h"

namespace dictprep {

namespace {

constexpr int arg_count = 3;  // the program's own name included
constexpr std::string_view usage = " usage: KEYSORT infile outfile\n";

constexpr FileRole infile{.argument = "infile", .open_failure = "Can't open infile '%s'.\n", .io_failure = "Can't read infile '%s'.\n"};
constexpr FileRole outfile{.argument = "outfile",
                           .open_failure = "can't open outfile '%s'.\n",
                           .io_failure = "can't write outfile '%s'.\n"};

constexpr About about{
    .name = "keysort",
    .help = "Usage: keysort infile outfile\n"
            "\n"
            "Sorts the lines of a DOS line file by their keys' bytes (the text before\n"
            "the first tab or blank, as nodup reads it), lines of equal keys in the\n"
            "order they came, so that nodup finds every repeated key.\n"
            "\n"
            "Files:\n"
            "  infile   a DOS line file, such as glostab's entry records\n"
            "  outfile  its lines in the order of their keys, created or cut to length zero\n",
};

// No progress lines: the sort shows nothing until every line is read.
constexpr std::string_view start_banner = "KEYSORT  start\n";
constexpr std::string_view end_banner = "KEYSORT  end\n";

// Every line of the input, one after another in one block, and where each
// line and its key end. A sort must see every line before it writes one.
class AllLines {
 public:
  struct Place {
    std::size_t begin;
    std::size_t size;
    std::size_t key_size;
  };

  void add(PaddedLine line) {
    places_.push_back({.begin = bytes_.size(), .size = line.size(), .key_size = extract_key(line).size()});
    bytes_.append(line.text());
  }
  // A last line without LF may not stay last, and would run into the line
  // after it: it gets its CR LF, and its key is the one NODUP then reads.
  void end_last_line() {
    if (bytes_.empty() || bytes_.back() == '\n') return;
    Place& last = places_.back();
    if (last.key_size == last.size) last.key_size += 2;
    last.size += 2;
    bytes_ += "\r\n";
  }
  // By the keys' bytes, unsigned, as NODUP compares them; equal keys keep
  // their order. A key that is its whole line ends with the line's LF, as
  // text mode reads it, not with the CR LF it has on disk.
  void sort() {
    std::stable_sort(places_.begin(), places_.end(), [this](const Place& a, const Place& b) {
      std::string_view key_a = key_text(a), key_b = key_text(b);
      std::size_t common = std::min(key_a.size(), key_b.size());
      if (int order = key_a.substr(0, common).compare(key_b.substr(0, common)); order != 0) return order < 0;
      // One is the start of the other: the next byte decides, an LF, or none at all.
      auto next = [&](std::string_view key, const Place& place) {
        return key.size() > common ? static_cast<int>(static_cast<unsigned char>(key[common]))
                                   : ends_with_its_line(place) ? '\n' : -1;
      };
      return next(key_a, a) < next(key_b, b);
    });
  }

  const std::vector<Place>& places() const { return places_; }
  std::string_view line(const Place& place) const { return {bytes_.data() + place.begin, place.size}; }

 private:
  bool ends_with_its_line(const Place& place) const {
    return place.key_size >= 2 && bytes_[place.begin + place.key_size - 1] == '\n';
  }
  // The key without the CR LF of a whole line.
  std::string_view key_text(const Place& place) const {
    return {bytes_.data() + place.begin, place.key_size - 2 * ends_with_its_line(place)};
  }

  std::string bytes_;
  std::vector<Place> places_;
};

void read_all(Frame& frame, InputFile& file, AllLines& lines) {
  PaddedLine line;
  while (frame.read_line(file, line)) lines.add(line);
  lines.end_last_line();
}

void write_all(Frame& frame, const AllLines& lines, OutputFile& file) {
  // The writer takes padded lines; one buffer, reused, gives each line its padding.
  PaddedLineBuffer padded;
  for (const AllLines::Place& place : lines.places()) {
    std::string_view line = lines.line(place);
    char* to = padded.room(line.size());
    std::memcpy(to, line.data(), line.size());
    frame.write(file, padded.line_up_to(to + line.size()));
  }
}

}  // namespace

int keysort_main(Platform& platform, int argc, char* const* argv) {
  Frame frame(platform, argc, argv);
  return frame.run([&] {
    frame.answer_help_or_version(about);
    frame.check_arg_count(arg_count, usage);
    InputFile& input = frame.open_input(1, infile);
    OutputFile& output = frame.open_output(2, outfile);
    frame.print_out(start_banner);
    AllLines lines;
    read_all(frame, input, lines);
    lines.sort();
    write_all(frame, lines, output);
    frame.close_files();
    frame.print_out(end_banner);
    return frame.end_run();
  });
}

}  // namespace dictprep
