// The events a window's handlers receive, and their arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sys::forms {

enum class Event {
    Load,
    Activate,
    Unload,
    Click,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,      // the window's, before the runtime moves the focus or clicks
    GotFocus,     // a focus stop's control, as the keyboard focus reaches it
    LostFocus,    // and as it leaves
    FilesDropped, // the window's: files let go over it
};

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
    int16_t* cancel = nullptr;  // Unload only: set to -1 to keep the window
    int16_t* keyCode = nullptr; // KeyDown only: the key; set to 0 to keep it from the runtime
    const std::vector<std::string>* files = nullptr; // FilesDropped only: full paths
};

} // namespace sys::forms
