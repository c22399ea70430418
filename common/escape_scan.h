#pragma once

// A vector step of the console's own, apart from byte_scan.h: which of
// sixteen bytes are one byte, for the byte after each escape.

#include "byte_scan.h"

namespace dictprep {

// Bit i set where sixteen[i] is `byte`.
inline unsigned bytes_equal_to(const char* sixteen, char byte) {
  return byte_scan::bytes_equal_in(bytes16::loadu(sixteen), byte);
}

}  // namespace dictprep
