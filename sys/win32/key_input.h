// The keyboard, translated for the runtime: a key pressed in one of our
// windows goes to the runtime with the shift keys held, and the system keeps
// what the runtime does not use (Alt+F4, the system menu, F10 alone).
#pragma once

#include "sys/forms/backend.h"

#include <windows.h>

namespace sys::win32 {

// The shift keys held as the mouse message being handled was sent (the
// runtime's Shift::Shift, Shift::Ctrl and Shift::Alt), Shift and Ctrl from its wParam.
forms::Shift MouseShiftKeys(WPARAM wParam);

// WM_KEYDOWN and WM_SYSKEYDOWN: true when the runtime used the key.
bool KeyDown(forms::WindowSink& sink, WPARAM virtualKey);
// WM_KEYUP and WM_SYSKEYUP: true when the key's press was used, so that the
// system does not act on its release (F10 would open the system menu).
bool KeyUpOfUsedKey(WPARAM virtualKey);

} // namespace sys::win32
