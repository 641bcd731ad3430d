// The screen's DPI as this program sees it. The program declares itself DPI
// aware, so the system hands it the real figures and scales nothing itself.
// The functions of newer Windows are looked up at run time: the program
// starts on Windows XP too, where only the screen's device context tells.
#pragma once

#include <windows.h>

namespace sys::win32 {

// The DPI windows are made for: the primary screen's, across and down. It
// stays as it is while the program runs, so it is asked of the system once.
int SystemDpi();
int SystemDpiY();
// The DPI of the screen the window is on (the system's before Windows 10).
int WindowDpi(HWND hwnd);

} // namespace sys::win32
