#include "command_line.h"
#include "win32_platform.h"

namespace dictprep {
int TOOL_ENTRY(Platform& platform, int argc, char* const* argv);
}

// The wide command line, so that any name opens as it was typed.
int wmain(int argc, wchar_t** argv) {
  dictprep::CommandLine command_line(argc, argv);
  dictprep::Win32Platform platform(command_line);
  return dictprep::TOOL_ENTRY(platform, command_line.argc(), command_line.argv());
}
