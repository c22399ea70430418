#pragma once

#include <string>
#include <string_view>
#include <vector>

// The programs' text mode, written the plain way, so that expected bytes never
// come from the reader or the writers under test.
namespace dictprep::testkit {

// What a program sees of a file: the bytes before the first byte 26, each
// CR LF as LF, every other byte (a lone CR, NUL) as it is.
std::string memory_text(std::string_view disk);

// `text` as a program puts it into a file or a redirected console stream:
// every LF as CR LF.
std::string dos(std::string_view text);

// The lines of a text, each with its LF; a last line without one as it is.
std::vector<std::string> lines_of(std::string_view text);

// The lines of a file as the programs read them.
std::vector<std::string> file_lines(std::string_view disk);

std::string joined(const std::vector<std::string>& lines);

}  // namespace dictprep::testkit
