#pragma once

#include <string>
#include <string_view>

// Byte helpers that need no test framework, so the fuzz targets share them.
namespace dictprep::testing {

// Offset, hex and printable columns, 16 bytes a row: for CR, LF, byte 26 and
// umlaut bytes the only readable diff.
std::string hexdump(std::string_view bytes);

// `text` as a program puts it into a file or a redirected console stream:
// every LF as CR LF.
std::string dos(std::string_view text);

}  // namespace dictprep::testing
