#include "sys/win32/key_input.h"

#include "sys/forms/events.h"

namespace sys::win32 {

namespace {

// The one key whose press the runtime used last, until it is released.
WPARAM usedKey = 0;

forms::Shift ShiftKeys() {
    forms::Shift shift = forms::Shift::None;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= forms::Shift::Shift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= forms::Shift::Ctrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= forms::Shift::Alt;
    return shift;
}

} // namespace

// Each GetKeyState is a trip through Wine's server, and a mouse message
// carries Shift and Ctrl already: only Alt is asked.
forms::Shift MouseShiftKeys(WPARAM wParam) {
    forms::Shift shift = forms::Shift::None;
    if (wParam & MK_SHIFT)
        shift |= forms::Shift::Shift;
    if (wParam & MK_CONTROL)
        shift |= forms::Shift::Ctrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= forms::Shift::Alt;
    return shift;
}

bool KeyDown(forms::WindowSink& sink, WPARAM virtualKey) {
    // The runtime's key codes are the virtual-key numbers.
    const bool used = sink.onKeyDown(static_cast<forms::Key>(virtualKey), ShiftKeys());
    usedKey = used ? virtualKey : 0;
    return used;
}

bool KeyUpOfUsedKey(WPARAM virtualKey) {
    if (virtualKey != usedKey || usedKey == 0)
        return false;
    usedKey = 0;
    return true;
}

} // namespace sys::win32
