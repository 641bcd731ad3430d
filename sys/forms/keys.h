// Key codes as the keyboard events carry them: the system's virtual-key
// numbers, which are also the key codes the designs' handlers have always
// had. A key without a name here still comes, as its number.
#pragma once

namespace sys::forms {

enum class Key : int {
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Apps = 93, // the context-menu key
    F4 = 115,
    F10 = 121,
};

} // namespace sys::forms
