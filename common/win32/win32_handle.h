#pragma once

namespace dictprep {

// A HANDLE, without <windows.h> in every header that holds one.
using Win32Handle = void*;

}  // namespace dictprep
