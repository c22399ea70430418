#pragma once

// <windows.h> without its min and max macros and rarely used parts; the C++
// library may have asked for the same already.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
