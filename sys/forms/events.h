// The events a window's handlers receive, and their arguments.
#pragma once

#include <cstdint>

namespace sys::forms {

enum class Event { Load, Activate, Unload, Click, MouseDown, MouseUp, MouseMove };

// Mouse buttons and shift keys, as bits.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;
constexpr int kAltKey = 4;

struct EventArgs {
    int button = 0; // MouseDown/Up: the button; MouseMove: every button held
    int shift = 0;
    float x = 0; // in the window's scale mode; control events: from the control's corner
    float y = 0;
    int16_t* cancel = nullptr; // Unload only: set to -1 to keep the window
};

} // namespace sys::forms
