// The events a window's handlers receive, each with its own argument type:
// a handler takes exactly what its event carries, and answers through it
// where the event asks a question (a key taken, an unload refused).
#pragma once

#include "sys/forms/keys.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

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

// Mouse buttons, as bits: a press or a release names one, a move every
// button held.
enum class MouseButtons : int { None = 0, Left = 1, Right = 2, Middle = 4 };
// The shift keys held, as bits.
enum class Shift : int { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

template <class E>
concept BitFlags = std::is_same_v<E, MouseButtons> || std::is_same_v<E, Shift>;
template <BitFlags E> constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));
}
template <BitFlags E> constexpr E operator&(E a, E b) {
    return static_cast<E>(static_cast<int>(a) & static_cast<int>(b));
}
template <BitFlags E> constexpr E operator~(E a) {
    return static_cast<E>(~static_cast<int>(a));
}
template <BitFlags E> constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}
template <BitFlags E> constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}
// Whether any of the bits is set.
template <BitFlags E> constexpr bool Any(E e) {
    return static_cast<int>(e) != 0;
}

// MouseDown, MouseUp and MouseMove.
struct MouseEvent {
    MouseButtons button = MouseButtons::None; // Down/Up: the button; Move: every button held
    Shift shift = Shift::None;
    float x = 0; // in the window's scale mode; control events: from the control's corner
    float y = 0;
};

// KeyDown: a key the window hears before the runtime does; a handler that
// acts on it consumes it, and the runtime then leaves it alone.
class KeyEvent {
  public:
    KeyEvent(Key keyCode, Shift shift) : keyCode_(keyCode), shift_(shift) {}
    Key keyCode() const { return keyCode_; }
    Shift shift() const { return shift_; }
    void consume() { consumed_ = true; }
    bool consumed() const { return consumed_; }

  private:
    Key keyCode_;
    Shift shift_;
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
