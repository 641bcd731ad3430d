// The system's handle of a window (an HWND on Windows), as an opaque number, so
// that portable code can pass a window to a service without seeing <windows.h>.
#pragma once

#include <cstdint>

namespace base {

using NativeWindow = std::uintptr_t;

} // namespace base
