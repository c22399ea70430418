#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform.h"

namespace dictprep::testkit {

// Files, console and keyboard in memory, so a program's whole run can be
// checked inside the test process.
class MemoryPlatform : public Platform {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> directories;       // open as a folder does
  std::set<std::string> unreadable;         // names that do not open for reading: permission denied
  std::set<std::string> unwritable;         // names that do not open for writing: permission denied
  std::map<std::string, std::size_t> read_fails_after;   // a device error after so many bytes
  std::map<std::string, std::size_t> write_fails_after;  // a full disk after so many bytes
  std::map<std::string, std::string> same_file_as;  // a link: name -> the file it refers to

  std::string out;  // standard output, as written
  std::string err;  // standard error, as written
  std::vector<std::string> out_writes;  // each write() to standard output
  std::vector<std::string> err_writes;
  std::vector<std::string> console_writes;  // both streams, in order
  // For each write above, the texts it marked as headwords, in order; none
  // for a buffered stream's writes.
  std::vector<std::vector<std::string>> out_headwords;
  std::vector<std::vector<std::string>> err_headwords;
  // Every file name a console write marked, as "argument=bytes", in order.
  std::vector<std::string> marked_file_names;
  // The word of the command line each open was given, in order.
  std::vector<int> arguments_opened;
  bool out_is_device = false;
  bool err_is_device = false;
  // A console stream whose reader goes away after so many bytes.
  std::size_t out_fails_after = SIZE_MAX;
  std::size_t err_fails_after = SIZE_MAX;

  std::deque<int> keys;  // read_key hands these out, then -1
  std::size_t max_read = 1 << 20;  // largest read() result, to force block edges

  OpenedInput open_input(const FileName& name) override;
  OpenedOutput open_output(const FileName& name, std::span<const FileId> protect) override;
  ByteSink& standard_output() override { return out_sink_; }
  ByteSink& standard_error() override { return err_sink_; }
  bool standard_output_is_device() override { return out_is_device; }
  bool standard_error_is_device() override { return err_is_device; }
  int read_key() override;

  // Runs a program's entry point with `words` as its command line.
  int run(int (*entry)(Platform&, int, char* const*), std::vector<std::string> words);

 private:
  class ConsoleSink : public ByteSink {
   public:
    ConsoleSink(MemoryPlatform& owner, std::string& text, std::vector<std::string>& writes,
                std::vector<std::vector<std::string>>& headwords, const std::size_t& fails_after)
        : owner_(owner), text_(text), writes_(writes), headwords_(headwords), fails_after_(fails_after) {}
    bool write(const char* data, std::size_t size) override { return write_console({data, size}, {}); }
    bool write_console(std::string_view text, std::span<const TextSpan> headwords) override;

   private:
    MemoryPlatform& owner_;
    std::string& text_;
    std::vector<std::string>& writes_;
    std::vector<std::vector<std::string>>& headwords_;
    const std::size_t& fails_after_;
  };

  std::string resolve(const std::string& name) const;
  FileId id_of(const std::string& resolved);

  ConsoleSink out_sink_{*this, out, out_writes, out_headwords, out_fails_after};
  ConsoleSink err_sink_{*this, err, err_writes, err_headwords, err_fails_after};
  std::map<std::string, std::uint64_t> inodes_;
};

}  // namespace dictprep::testkit
