// The events a window's handlers receive, each with its own argument type:
// a handler takes exactly what its event carries, and answers through it
// where the event asks a question (a key taken, an unload refused).
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// MouseDown, MouseUp and MouseMove.
struct MouseEvent {
    int button = 0; // MouseDown/Up: the button; MouseMove: every button held
    int shift = 0;
    float x = 0; // in the window's scale mode; control events: from the control's corner
    float y = 0;
};

// KeyDown: a key the window hears before the runtime does; a handler that
// acts on it consumes it, and the runtime then leaves it alone.
class KeyEvent {
  public:
    KeyEvent(int keyCode, int shift) : keyCode_(keyCode), shift_(shift) {}
    int keyCode() const { return keyCode_; }
    int shift() const { return shift_; }
    void consume() { consumed_ = true; }
    bool consumed() const { return consumed_; }

  private:
    int keyCode_;
    int shift_;
    bool consumed_ = false;
};

// Unload: the window goes unless a handler asks it to stay.
class UnloadEvent {
  public:
    void stay() { staying_ = true; }
    bool staying() const { return staying_; }

  private:
    bool staying_ = false;
};

// FilesDropped: the full paths of the files let go over the window.
using DroppedFiles = std::span<const std::string>;

} // namespace sys::forms
