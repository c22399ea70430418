// gen_dictionary <folder> [pairs] [seed]
// Writes a made-up German-Japanese dictionary for the benchmark, the same
// bytes for the same pairs and seed on every machine:
//   pairs.txt      headword line, gloss line, ... (code page 1252 / Shift-JIS, CR LF)
//   headwords.txt  the headword lines alone
//   glosses.txt    the gloss lines alone
//   records.txt    entry records sorted by key, about 5% repeating the key before

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary.h"

namespace dictprep::bench {
namespace {

// splitmix64: small, and the same everywhere, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The addition and the multiplications wrap modulo 2^64, which is defined for unsigned numbers,
  // so the sequence depends on the seed alone. The whole run shares one state: an added, dropped
  // or reordered draw changes the output after it.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Takes one draw. n must not be 0, since the remainder would then divide by zero.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // True for draws 0 to chance - 1 out of 1000: a chance of 150 gives 15%.
  bool per_mille(unsigned chance) { return below(1000) < chance; }
  // The list must not be empty. The result refers into the list and is no copy.
  template <typename List>
  const auto& pick(const List& list) {
    return list[below(std::size(list))];
  }

 private:
  std::uint64_t state_;
};

// Owns one iconv handle. Copying is ruled out because two destructors would close the same handle.
class Encoder {
 public:
  explicit Encoder(const char* code) : handle_(iconv_open(code, "UTF-8")) {
    // iconv_open reports failure as -1, not as a null pointer. Throwing here keeps the destructor
    // from running, so the bad handle is not passed to iconv_close.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no conversion from UTF-8 to ") + code);
    }
  }
  ~Encoder() { iconv_close(handle_); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  std::string operator()(std::string_view utf8) const {
    // iconv takes a pointer to non-const input, hence the copy. It moves the pointers on and
    // counts the bytes left down, and does not enlarge the output, so the room must be there
    // beforehand.
    std::string in(utf8), out(utf8.size() * 2, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t from_left = in.size(), to_left = out.size();
    if (iconv(handle_, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1)) {
      throw std::runtime_error("cannot convert \"" + in + "\"");
    }
    // Cuts off the room not used: the three bytes of "、" reserve six, Shift-JIS takes two, four
    // are left over and the size becomes two.
    out.resize(out.size() - to_left);
    return out;
  }

  std::vector<std::string> operator()(std::span<const std::string_view> words) const {
    std::vector<std::string> out;
    for (std::string_view word : words) out.push_back((*this)(word));
    return out;
  }

 private:
  iconv_t handle_;
};

// Word parts in the target encoding, split so that a headword can be given an umlaut on purpose.
// Either list is drawn from by HeadwordMaker::make, which looks for an empty umlaut list but not
// for an empty plain one.
struct Parts {
  std::vector<std::string> plain, umlaut;
};

Parts encode(const Encoder& encoder, GermanParts parts) {
  return {encoder(parts.plain), encoder(parts.umlaut)};
}

// any_class casts a draw of 0 to 2 to this type, so the values must stay contiguous from 0 and
// their number must match that draw.
enum class WordClass { noun, verb, adjective };

// Converts all words once, so that the makers just append finished bytes. Both makers keep a
// reference to it, and slots point at its members, so it must outlive them.
struct Lexicon {
  explicit Lexicon(const Encoder& german, const Encoder& japanese)
      : noun_stems(encode(german, bench::noun_stems())),
        noun_suffixes(encode(german, bench::noun_suffixes())),
        verb_prefixes(encode(german, bench::verb_prefixes())),
        verb_stems(encode(german, bench::verb_stems())),
        adjective_stems(encode(german, bench::adjective_stems())),
        adjective_suffixes(encode(german, bench::adjective_suffixes())),
        nouns(japanese(japanese_nouns())),
        verbs(japanese(japanese_verbs())),
        adjectives(japanese(japanese_adjectives())),
        labels(japanese(japanese_labels())),
        comma(japanese("、")),
        semicolon(japanese("；")) {}

  Parts noun_stems, noun_suffixes, verb_prefixes, verb_stems, adjective_stems, adjective_suffixes;
  std::vector<std::string> nouns, verbs, adjectives, labels;
  std::string comma, semicolon;
};

// Code page 1252: A..Z and Ä Ö Ü to their small letters.
void lower_first(std::string& word) {
  // Plain char may be signed, and 0xC4 would then be negative and miss the comparisons below. Each
  // capital lies 0x20 below its small letter: 0xC4 becomes 0xE4.
  unsigned char first = static_cast<unsigned char>(word[0]);
  if ((first >= 'A' && first <= 'Z') || first == 0xC4 || first == 0xD6 || first == 0xDC) {
    word[0] = static_cast<char>(first + 0x20);
  }
}

// One slot of a word: its list of parts, and whether it starts in small letters.
struct Slot {
  const Parts* parts;
  bool lower;
};

struct Headword {
  std::string text;
  WordClass word_class;
  bool has_umlaut;
};

class HeadwordMaker {
 public:
  HeadwordMaker(const Lexicon& lexicon, Random& random) : lexicon_(lexicon), random_(random) {}

  // Chooses the kind of word first, then fills the slots, then spells them out. Of 100 draws, 0 is
  // an acronym, 1 to 60 a noun, 61 to 85 a verb and 86 to 99 an adjective.
  Headword make() {
    slots_.clear();
    Headword word{{}, WordClass::noun, false};
    unsigned kind = static_cast<unsigned>(random_.below(100));
    if (kind < 1) return {acronym(), WordClass::noun, false};
    if (kind < 61) {
      // Mostly compounds, as a dictionary of German has them.
      unsigned stems = random_.per_mille(100) ? 1 : random_.per_mille(600) ? 2 : 3;
      // About 10% of these nouns have one stem, 54% two (0.9 * 0.6) and 36% three. The first stem
      // keeps its capital, the parts after it are lowered.
      slots_.push_back({&lexicon_.noun_stems, false});
      for (unsigned i = 1; i < stems; ++i) slots_.push_back({&lexicon_.noun_stems, true});
      if (random_.per_mille(250)) slots_.push_back({&lexicon_.noun_suffixes, true});
    } else if (kind < 86) {
      word.word_class = WordClass::verb;
      if (random_.per_mille(500)) slots_.push_back({&lexicon_.verb_prefixes, true});
      slots_.push_back({&lexicon_.verb_stems, true});
    } else {
      word.word_class = WordClass::adjective;
      slots_.push_back({&lexicon_.adjective_stems, true});
      if (random_.per_mille(300)) slots_.push_back({&lexicon_.adjective_suffixes, true});
    }
    // One past the last slot matches no index in the loop below, so without an umlaut every part
    // comes from its plain list.
    std::size_t umlaut_slot = slots_.size();
    if (random_.per_mille(100)) {
      std::vector<std::size_t> candidates;
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].parts->umlaut.empty()) candidates.push_back(i);
      }
      // The candidates must not be empty. A word may consist of a single stem, so the noun, verb
      // and adjective stems must each offer at least one umlaut part.
      umlaut_slot = random_.pick(candidates);
      word.has_umlaut = true;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const Parts& parts = *slots_[i].parts;
      // A copy, so that lower_first does not change the lexicon's own word.
      std::string part = random_.pick(i == umlaut_slot ? parts.umlaut : parts.plain);
      if (slots_[i].lower) lower_first(part);
      // Compares addresses, not contents: true for a second or third noun stem, false for a
      // suffix, which takes no joining s.
      bool joins_stems = i > 0 && &parts == &lexicon_.noun_stems;
      if (joins_stems && word.text.back() != 's' && word.text.back() != 'e' && random_.per_mille(150)) {
        word.text += 's';  // Arbeitszeit
      }
      word.text += part;
    }
    // key_of stops at the space, so a verb with and without this ending has the same key, and
    // KeySet lets only one of them through.
    if (word.word_class == WordClass::verb && random_.per_mille(60)) word.text += " (sich)";
    return word;
  }

 private:
  std::string acronym() {
    std::string text(2 + random_.below(3), 'A');
    for (char& letter : text) letter = static_cast<char>('A' + random_.below(26));
    return text;
  }

  const Lexicon& lexicon_;
  Random& random_;
  std::vector<Slot> slots_;
};

struct Marker {
  std::string_view text;
  std::string_view code;  // empty: looks like a marker but must not match
  unsigned weight;
};

// The weights add up to 1000, so each reads as a share per mille; weighted_marker sums them itself
// and would work with another total.
constexpr Marker gender_markers[] = {
    {"(m.)", "m", 350},    {"(f.)", "f", 350},    {"(n.)", "n", 220},   {"(pl.)", "S", 30},
    {"(f.pl.)", "fS", 10}, {"(m/f)", "mf", 20},   {"(m/f.)", "mf", 15}, {"(m/f. ", "mf", 5},
};
// Picked with equal chance; the weights are not looked at.
constexpr Marker false_markers[] = {{" (m.)", "", 1}, {"(M.)", "", 1}, {"(m.pl.)", "", 1}, {"(F.)", "", 1}};

// The code is a view of a string literal in the marker tables, so it stays valid when the gloss is
// copied or replaced.
struct Gloss {
  std::string line;             // as the pair file holds it
  std::string_view code;        // the gender code of its marker
  std::size_t marker_size = 0;  // bytes of the line that the marker takes
};

class GlossMaker {
 public:
  GlossMaker(const Lexicon& lexicon, Random& random) : lexicon_(lexicon), random_(random) {}

  Gloss make(WordClass word_class) {
    Gloss gloss;
    if (random_.per_mille(10)) {
      // Code and marker size stay empty and 0, so this text remains part of the gloss in the
      // record too.
      gloss.line = random_.pick(false_markers).text;
    } else if (random_.per_mille(word_class == WordClass::noun ? 500 : 30)) {
      const Marker& marker = weighted_marker();
      gloss.line = marker.text;
      gloss.code = marker.code;
      // A trailing space belongs to the gloss, not to the marker: "(m/f. " has six bytes, of which
      // five count. The space added below is not counted either, so both kinds survive in the
      // record.
      gloss.marker_size = marker.text.back() == ' ' ? marker.text.size() - 1 : marker.text.size();
      if (marker.text.back() != ' ' && random_.per_mille(150)) gloss.line += ' ';
    }
    std::size_t senses = 1 + random_.below(3);
    for (std::size_t sense = 0; sense < senses; ++sense) {
      if (sense > 0) gloss.line += lexicon_.semicolon;
      if (random_.per_mille(250)) gloss.line += random_.pick(lexicon_.labels);
      std::size_t words = 1 + random_.below(4);
      for (std::size_t word = 0; word < words; ++word) {
        if (word > 0) gloss.line += lexicon_.comma;
        gloss.line += random_.pick(words_of(random_.per_mille(100) ? any_class() : word_class));
      }
    }
    return gloss;
  }

 private:
  // Walks the weights as adjoining ranges. A draw of 720 passes "(m.)" with 370 left and "(f.)"
  // with 20 left, and 20 is below 220, so it gives "(n.)". The draw is below the total, so the
  // loop finds a marker before it ends.
  const Marker& weighted_marker() {
    unsigned total = 0;
    for (const Marker& marker : gender_markers) total += marker.weight;
    unsigned at = static_cast<unsigned>(random_.below(total));
    for (const Marker& marker : gender_markers) {
      if (at < marker.weight) return marker;
      at -= marker.weight;
    }
    return gender_markers[0];
  }
  WordClass any_class() { return static_cast<WordClass>(random_.below(3)); }
  const std::vector<std::string>& words_of(WordClass word_class) const {
    switch (word_class) {
      case WordClass::verb: return lexicon_.verbs;
      case WordClass::adjective: return lexicon_.adjectives;
      case WordClass::noun: break;
    }
    return lexicon_.nouns;
  }

  const Lexicon& lexicon_;
  Random& random_;
};

// Collects lines in memory and writes them in large pieces. close() must be called once, after the
// last line: it writes the remainder and reports errors, whereas the destructor closes the file
// without writing the buffer, as happens when an exception ends the run.
class LineFile {
 public:
  explicit LineFile(const std::filesystem::path& path)
      : path_(path.string()), file_(std::fopen(path_.c_str(), "wb")) {
    if (file_ == nullptr) fail();
  }
  ~LineFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  void line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= (1u << 20)) flush();
  }
  void close() {
    flush();
    std::FILE* file = file_;
    // Cleared before the result is checked, so that the destructor does not close the file again
    // when fail() throws.
    file_ = nullptr;
    if (std::fclose(file) != 0) fail();
  }

 private:
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) fail();
    buffer_.clear();
  }
  [[noreturn]] void fail() const {
    throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(errno));
  }

  // Must stay declared before file_, whose initializer opens the file by this name; members are
  // initialized in order of declaration.
  std::string path_;
  std::FILE* file_;
  std::string buffer_;
};

// A separator that is missing gives npos, the largest value, so the other one decides; with
// neither, the whole line is the key. The result is a view into the argument.
std::string_view key_of(std::string_view line) {
  return line.substr(0, std::min(line.find('\t'), line.find(' ')));
}

// Remembers the keys handed out, as 64-bit hashes in an open table: a few
// bytes per headword even at ten times the default size.
class KeySet {
 public:
  // The table does not grow, so count must cover every key to be inserted. The size is a power of
  // two, as the mask in insert needs, and leaves about a third free: 2000000 keys ask for 3000000
  // slots and get 4194304.
  explicit KeySet(std::size_t count) {
    std::size_t size = 1024;
    while (size < count + count / 2) size *= 2;
    slots_.assign(size, 0);
  }
  // False when the key was there before (or, rarely, a key of the same hash).
  bool insert(std::string_view key) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (char byte : key) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
    hash |= 1;  // 0 marks a free slot
    const std::size_t mask = slots_.size() - 1;
    // Probes from the hash's place onward and wraps at the end. Keys are not removed, so a free
    // slot proves that the key is absent; at least one free slot must remain or the search for a
    // new key would not end.
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == hash) return false;
      if (slots_[i] == 0) {
        slots_[i] = hash;
        return true;
      }
    }
  }

 private:
  std::vector<std::uint64_t> slots_;
};

// All records in one block of memory, sorted through their places.
class Records {
 public:
  // Places are offsets, not pointers or views, because the text may move in memory as it grows.
  void add(std::string_view headword, std::string_view code, std::string_view gloss) {
    std::size_t start = text_.size();
    text_.append(headword).append("\t\t").append(code).append("\t").append(gloss);
    places_.push_back({start, text_.size() - start});
  }

  void sort() {
    // Orders by key as unsigned bytes, then by the whole line. Lines that still tie are identical,
    // so the result does not depend on how std::sort treats equal elements.
    std::sort(places_.begin(), places_.end(), [this](const Place& a, const Place& b) {
      std::string_view left = view(a), right = view(b);
      std::string_view left_key = key_of(left), right_key = key_of(right);
      return left_key != right_key ? left_key < right_key : left < right;
    });
  }

  // Writes every record and, after about one in nineteen, a second record
  // with the same key, so that about 5% of the lines repeat the key before.
  struct Written {
    std::size_t lines, repeats;
  };
  Written write(LineFile& file, GlossMaker& glosses, Random& random) const {
    Written written{0, 0};
    std::string repeat;
    for (const Place& place : places_) {
      std::string_view line = view(place);
      file.line(line);
      ++written.lines;
      // 1900 records get about 100 repeats, which makes 100 of 2000 lines, or 5%. These draws come
      // after all pairs are made, so they do not affect the other three files.
      if (random.below(19) == 0) {
        Gloss gloss = glosses.make(WordClass::noun);
        // The repeat follows its record directly, which keeps the keys in order, though the
        // glosses under one key need not be sorted.
        repeat.assign(key_of(line)).append("\t\t").append(gloss.code).append("\t");
        repeat.append(std::string_view(gloss.line).substr(gloss.marker_size));
        file.line(repeat);
        ++written.lines;
        ++written.repeats;
      }
    }
    return written;
  }

 private:
  struct Place {
    std::size_t start, size;
  };
  std::string_view view(const Place& place) const {
    return std::string_view(text_).substr(place.start, place.size);
  }

  std::string text_;
  std::vector<Place> places_;
};

template <typename Number>
Number parse_number(const char* word, const char* what) {
  Number value{};
  const char* end = word + std::strlen(word);
  auto [stop, error] = std::from_chars(word, end, value);
  // The whole word must be a number: "12x" stops early, and an empty, negative or too large one
  // sets the error.
  if (error != std::errc() || stop != end) throw std::runtime_error(std::string("bad ") + what + ": " + word);
  return value;
}

// A run with 0 pairs would otherwise divide by zero.
double percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

int generate(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fputs("usage: gen_dictionary folder [pairs (2000000)] [seed (1)]\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const auto pairs = argc > 2 ? parse_number<std::size_t>(argv[2], "number of pairs") : 2'000'000;
  const auto seed = argc > 3 ? parse_number<std::uint64_t>(argv[3], "seed") : 1;
  std::filesystem::create_directories(folder);

  const Encoder german("CP1252"), japanese("SHIFT_JIS");
  const Lexicon lexicon(german, japanese);
  // Both makers draw from this one generator in turn, so the order of their calls is part of what
  // fixes the output.
  Random random(seed);
  HeadwordMaker headwords(lexicon, random);
  GlossMaker glosses(lexicon, random);

  LineFile pair_file(folder / "pairs.txt"), headword_file(folder / "headwords.txt"),
      gloss_file(folder / "glosses.txt"), record_file(folder / "records.txt");
  Records records;
  KeySet keys(pairs);
  std::size_t with_umlaut = 0, with_marker = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    // Every headword has a key of its own, so that the records repeat a key
    // only where a repeat is made on purpose.
    Headword headword = headwords.make();
    // Rejected headwords take no slot in the table, so one slot per pair is enough. The
    // ten-thousandth rejection in a row for one pair ends the run instead of looping on.
    for (int tries = 1; !keys.insert(key_of(headword.text)); ++tries) {
      if (tries == 10000) throw std::runtime_error("too few distinct headwords for this many pairs");
      headword = headwords.make();
    }
    Gloss gloss = glosses.make(headword.word_class);
    with_umlaut += headword.has_umlaut;
    with_marker += gloss.marker_size > 0;
    pair_file.line(headword.text);
    pair_file.line(gloss.line);
    headword_file.line(headword.text);
    gloss_file.line(gloss.line);
    // The pair file keeps the marker in the gloss line; the record holds it as a code, so "(m.)"
    // becomes "m" in its own field and is cut from the gloss.
    records.add(headword.text, gloss.code, std::string_view(gloss.line).substr(gloss.marker_size));
  }
  records.sort();
  auto [record_lines, repeats] = records.write(record_file, glosses, random);
  // Closing comes before the size is read below, since lines still in the buffers would be missing
  // from it.
  for (LineFile* file : {&pair_file, &headword_file, &gloss_file, &record_file}) file->close();

  std::size_t pair_bytes = std::filesystem::file_size(folder / "pairs.txt");
  std::fprintf(stderr,
               "%zu pairs, %.1f MB pair file; headwords with an umlaut byte or \xC3\x9F: %.1f%%; "
               "glosses with a gender marker: %.1f%%; %zu records, %.1f%% repeating the key before\n",
               pairs, static_cast<double>(pair_bytes) / 1e6, percent(with_umlaut, pairs),
               percent(with_marker, pairs), record_lines, percent(repeats, record_lines));
  return 0;
}

}  // namespace
}  // namespace dictprep::bench

// Catching here unwinds generate, so open files are closed and errors end with status 1; wrong
// usage returns 2 without an exception.
int main(int argc, char** argv) {
  try {
    return dictprep::bench::generate(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gen_dictionary: %s\n", error.what());
    return 1;
  }
}
