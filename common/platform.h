#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "byte_format.h"
#include "file_failure.h"

namespace dictprep {

// Identity of an opened file: two names refer to the same file when both
// agree (a device and inode, or a volume and file index). Only regular files
// carry one; devices and pipes never collide.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Bytes read (> 0), 0 at the end of the data, or -1 when the read failed.
  virtual long read(char* buffer, std::size_t size) = 0;
  // Why the last read failed.
  virtual FileFailure failure() const { return {}; }
};

// What a stretch of a console text is when it is not the console's own Shift-JIS.
enum class TextKind : unsigned char {
  headword,   // code page 1252
  file_name,  // a word of the command line, in the bytes it came in
};

// Bytes [begin, end) of a console text that are of another kind than the
// Shift-JIS around them.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  TextKind kind = TextKind::headword;
  int argument = 0;  // a file name's word of the command line
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes with one call where the medium allows it; false on failure.
  virtual bool write(const char* data, std::size_t size) = 0;
  // One whole print on a console device, with the stretches that hold a
  // headword or a file name. Only a terminal shows them differently;
  // everything else takes the bytes as they are.
  virtual bool write_console(std::string_view text, std::span<const TextSpan> marked) {
    (void)marked;
    return write(text.data(), text.size());
  }
  // Releases the file; false when the data may not have reached it.
  virtual bool close() { return true; }
  // Why the last write or the close failed.
  virtual FileFailure failure() const { return {}; }
};

struct OpenedInput {
  std::unique_ptr<ByteSource> source;  // null when the file cannot be read
  FileFailure failure;                 // why, then
  bool has_id = false;
  FileId id;
};

struct OpenedOutput {
  std::unique_ptr<ByteSink> sink;  // null when the file cannot be written
  FileFailure failure;             // why, then
  bool has_id = false;
  FileId id;
};

// Everything the programs need from the operating system. The real one is the
// build's platform (common/<platform>/); tests substitute an in-memory one.
class Platform {
 public:
  virtual ~Platform() = default;

  // Opens an existing file for reading. A directory does not open. `name`
  // is a word of the command line, so a platform may open the word as typed.
  virtual OpenedInput open_input(const FileName& name) = 0;
  // Creates the file or cuts it to length zero, unless it is one of the
  // regular files in `protect`: then it fails with file_of_the_run and that
  // file's place in `protect`, and leaves the file untouched.
  virtual OpenedOutput open_output(const FileName& name, std::span<const FileId> protect) = 0;

  virtual ByteSink& standard_output() = 0;
  virtual ByteSink& standard_error() = 0;
  // A console stream on a character device shows each print at once.
  virtual bool standard_output_is_device() = 0;
  virtual bool standard_error_is_device() = 0;

  // One byte from the keyboard, 0 to 255, without echo; -1 once keyboard
  // input has ended.
  virtual int read_key() = 0;
};

}  // namespace dictprep
