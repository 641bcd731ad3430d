// A window no one sees, for receiving messages: posted work, files handed over
// by another copy of the program, a test's commands. Its user data points at
// the object that owns it, so its procedure finds that object.
#pragma once

#include <windows.h>

namespace sys::win32 {

// A message-only window receives messages and nothing else; a top-level one,
// never shown, is seen by FindWindow and, under Wine, by X's tools.
enum class HiddenKind { MessageOnly, TopLevel };

// Registers the class and makes the window; null when the system refuses.
HWND CreateHiddenWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                        void* owner, HiddenKind kind);

// The owner given at creation, or null before it is set and after the window goes.
template <class Owner> Owner* HiddenWindowOwner(HWND hwnd) {
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

} // namespace sys::win32
