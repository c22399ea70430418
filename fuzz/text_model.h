#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text mode and the umlaut spellings written the plain way, byte by byte,
// as the models the fuzz targets hold the programs against.
namespace dictprep::fuzzing {

// What a program sees of a file: the bytes before the first byte 26, each
// CR LF as LF, every other byte as it is.
std::string memory_text(std::string_view disk);

// The lines of a text, each with its LF; a last line without one as it is.
std::vector<std::string> lines_of(std::string_view text);

std::string joined(const std::vector<std::string>& lines);

// "A^" for the code page 1252 byte of Ä and so on; empty for every other byte.
std::string_view umlaut_spelling(char byte);

// `text` with every umlaut byte spelled out.
std::string spelled_out(std::string_view text);

// `format` with `value` in place of its one "%s".
std::string with_value(std::string_view format, std::string_view value);

}  // namespace dictprep::fuzzing
