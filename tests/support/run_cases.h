#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "memory_platform.h"

namespace dictprep::testkit {

using Entry = int (*)(Platform&, int, char* const*);

// One in-process run and everything it leaves: both console streams (memory
// form, LF), the status, and every file afterwards as on disk.
struct RunCase {
  const char* name;
  std::vector<std::string> words;
  std::function<void(MemoryPlatform&)> setup;
  std::string out;
  std::string err;
  int status;
  std::map<std::string, std::string> files;
};

void expect_run(Entry entry, const RunCase& c);

// The write() calls a console stream got, one by one.
void expect_writes(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace dictprep::testkit
