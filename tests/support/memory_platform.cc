/*
 * Gives a program its files, console and keyboard from memory, so that its entry point runs inside
 * the test process. The test fills in files, links, keys and planted failures first, then calls
 * run; the opens consult those tables and hand back a source or sink, or the cause of the failure.
 * Sinks append straight to the entries of files, and console writes are recorded with their marks,
 * so results can be checked once run returns.
 */
#include "memory_platform.h"

#include <algorithm>
#include <memory>

namespace dictprep::testkit {

namespace {

// Holds its own copy of the bytes, so a later change to the file does not reach an open input.
class StringSource : public ByteSource {
 public:
  StringSource(std::string data, std::size_t max_read, std::size_t fails_after)
      : data_(std::move(data)), max_read_(max_read), fails_after_(fails_after) {}
  long read(char* buffer, std::size_t size) override {
    // Checked first, so that the subtraction below can't wrap. With 10 bytes of data, max_read 4
    // and fails_after 6, large reads return 4, then 2, then -1.
    if (position_ >= fails_after_) return -1;  // a damaged disk
    std::size_t limit = std::min({size, max_read_, data_.size() - position_, fails_after_ - position_});
    std::copy_n(data_.data() + position_, limit, buffer);
    position_ += limit;
    return static_cast<long>(limit);
  }
  FileFailure failure() const override { return {.cause = FailureCause::device_error}; }

 private:
  std::string data_;
  std::size_t max_read_;
  std::size_t fails_after_;
  std::size_t position_ = 0;
};

class StringSink : public ByteSink {
 public:
  StringSink(std::string& file, std::size_t room) : file_(file), room_(room) {}
  bool write(const char* data, std::size_t size) override {
    // What fits is stored even when the write fails: with room for 5, writes of 3 and 4 bytes
    // leave 5 in the file, and the second returns false.
    std::size_t fits = std::min(size, room_ - file_.size());
    file_.append(data, fits);
    return fits == size;
  }
  FileFailure failure() const override { return {.cause = FailureCause::disk_full}; }

 private:
  // Refers to the entry in files, which must outlive the sink.
  std::string& file_;
  std::size_t room_;
};

}  // namespace

// Follows a single link; a target that is itself a link is not followed further.
std::string MemoryPlatform::resolve(const std::string& name) const {
  auto link = same_file_as.find(name);
  return link == same_file_as.end() ? name : link->second;
}

FileId MemoryPlatform::id_of(const std::string& resolved) {
  // emplace keeps an existing entry, so a file has one number for the whole run. Names must be
  // resolved first, or two names of one file would get different ids.
  auto [it, added] = inodes_.emplace(resolved, static_cast<std::uint64_t>(inodes_.size() + 1));
  return FileId{1, it->second};
}

OpenedInput MemoryPlatform::open_input(const FileName& typed) {
  OpenedInput opened;
  const std::string name(typed.text);
  arguments_opened.push_back(typed.argument);
  std::string file = resolve(name);
  auto found = files.find(file);
  if (directories.count(file)) {
    opened.failure.cause = FailureCause::is_a_folder;
    return opened;
  }
  if (found == files.end()) {
    opened.failure.cause = FailureCause::no_such_file;
    return opened;
  }
  // Planted failures go by the name as typed, while files and directories go by the resolved one,
  // so two names of a file can behave differently.
  if (unreadable.count(name)) {
    opened.failure.cause = FailureCause::permission_denied;
    return opened;
  }
  std::size_t fails_after = read_fails_after.count(name) ? read_fails_after[name] : SIZE_MAX;
  opened.source = std::make_unique<StringSource>(found->second, max_read, fails_after);
  opened.has_id = true;
  opened.id = id_of(file);
  return opened;
}

OpenedOutput MemoryPlatform::open_output(const FileName& typed, std::span<const FileId> protect) {
  OpenedOutput opened;
  const std::string name(typed.text);
  arguments_opened.push_back(typed.argument);
  std::string file = resolve(name);
  if (directories.count(file)) {
    opened.failure.cause = FailureCause::is_a_folder;
    return opened;
  }
  if (unwritable.count(name)) {
    opened.failure.cause = FailureCause::permission_denied;
    return opened;
  }
  FileId id = id_of(file);
  auto protected_file = std::find(protect.begin(), protect.end(), id);
  // Comes before the clear below, which would otherwise wipe a file the run still needs. run_file
  // is the position in protect, so a match with its second entry gives 1.
  if (files.count(file) && protected_file != protect.end()) {
    opened.failure = {.cause = FailureCause::file_of_the_run,
                      .run_file = static_cast<std::size_t>(protected_file - protect.begin())};
    return opened;
  }
  files[file].clear();
  std::size_t room = write_fails_after.count(name) ? write_fails_after[name] : SIZE_MAX;
  opened.sink = std::make_unique<StringSink>(files[file], room);
  opened.has_id = true;
  opened.id = id;
  return opened;
}

bool MemoryPlatform::ConsoleSink::write_console(std::string_view text, std::span<const TextSpan> marks) {
  // The min keeps the difference from wrapping. With a limit of 10 and 8 bytes stored, a 5-byte
  // text adds 2 and fails, and is not recorded as a write.
  std::size_t room = fails_after_ - std::min(fails_after_, text_.size());
  if (text.size() > room) {
    text_.append(text.substr(0, room));
    return false;
  }
  text_.append(text);
  writes_.emplace_back(text);
  owner_.console_writes.emplace_back(text);
  // Added even when nothing is marked, to keep the lists in step with the writes.
  std::vector<std::string>& marked = headwords_.emplace_back();
  for (const TextSpan& span : marks) {
    std::string bytes(text.substr(span.begin, span.end - span.begin));
    if (span.kind == TextKind::headword) {
      marked.push_back(bytes);
    } else {
      owner_.marked_file_names.push_back(std::to_string(span.argument) + "=" + bytes);
    }
  }
  return true;
}

int MemoryPlatform::read_key() {
  if (keys.empty()) return -1;
  int key = keys.front();
  keys.pop_front();
  return key;
}

int MemoryPlatform::run(int (*entry)(Platform&, int, char* const*), std::vector<std::string> words) {
  std::vector<char*> argv;
  // argv points into words, the by-value copy, which lives until entry returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return entry(*this, static_cast<int>(words.size()), argv.data());
}

}  // namespace dictprep::testkit
