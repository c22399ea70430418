#pragma once

#include <memory>
#include <string>
#include <utility>

#include "line_reader.h"
#include "platform.h"
#include "text_writer.h"

namespace dictprep {

// What a file of the command line is to its program, in the program's words.
struct FileRole {
  std::string_view argument;      // as the usage line calls it: "infile", "outfile1"
  std::string_view open_failure;  // "%s" is the name as given
  std::string_view io_failure;    // a read failure of an input, a write or close failure of an output
};

// An input of the command line, opened by the frame; the program hands it
// back to the frame's steps.
class InputFile {
 public:
  InputFile(std::string name, int argument, const FileRole& role, std::unique_ptr<ByteSource> source)
      : name_(std::move(name)), argument_(argument), role_(&role), source_(source.get()), reader_(std::move(source)) {}
  const std::string& name() const { return name_; }
  // The name with its word of the command line, for a message.
  FileName file_name() const { return {name_, argument_}; }
  const FileRole& role() const { return *role_; }
  // Why the last read failed.
  FileFailure failure() const { return source_ ? source_->failure() : FileFailure{}; }

 private:
  friend class Frame;
  LineReader& reader() { return reader_; }
  // Releases the file; it reads as ended from then on.
  void close() {
    source_ = nullptr;
    reader_.close();
  }

  std::string name_;
  int argument_;
  const FileRole* role_;
  const ByteSource* source_;  // owned by the reader until the close
  LineReader reader_;
};

// An output of the command line, the same way.
class OutputFile {
 public:
  OutputFile(std::string name, int argument, const FileRole& role, std::unique_ptr<ByteSink> sink)
      : name_(std::move(name)), argument_(argument), role_(&role), sink_(std::move(sink)), writer_(*sink_) {}
  const std::string& name() const { return name_; }
  FileName file_name() const { return {name_, argument_}; }
  const FileRole& role() const { return *role_; }
  // Why the last write or the close failed.
  FileFailure failure() const { return sink_->failure(); }

 private:
  friend class Frame;
  TextWriter& writer() { return writer_; }
  // Writes out and releases the file; false when any of its data was lost.
  // Once closed, it stays closed.
  bool close();

  std::string name_;
  int argument_;
  const FileRole* role_;
  std::unique_ptr<ByteSink> sink_;
  TextWriter writer_;
  bool closed_ = false;
};

}  // namespace dictprep
