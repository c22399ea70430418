/*
 * Runs TOOL_ENTRY on a PosixPlatform whose destructor restores the terminal afterwards.
 */
#include "posix_platform.h"

namespace dictprep {
int TOOL_ENTRY(Platform& platform, int argc, char* const* argv);
}

int main(int argc, char** argv) {
  dictprep::PosixPlatform platform;
  return dictprep::TOOL_ENTRY(platform, argc, argv);
}
