#pragma once

namespace dictprep {

enum class Status : int {
  ok = 0,
  failure = 1,      // failed open, read, write or close; declined to go on
  wrong_usage = 2,  // wrong argument count
};

}  // namespace dictprep
