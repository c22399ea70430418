#pragma once

#include <string>
#include <string_view>

// Shows bytes for a failure message; needs no test framework, so the fuzz
// targets share it.
namespace dictprep::testkit {

// Offset, hex and printable columns, 16 bytes a row: for CR, LF, byte 26 and
// umlaut bytes the only readable diff.
std::string hexdump(std::string_view bytes);

}  // namespace dictprep::testkit
