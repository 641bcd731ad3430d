// Key codes as the keyboard events carry them: the system's virtual-key
// numbers, which are also the key codes the designs' handlers have always had.
#pragma once

namespace sys::forms {

constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyApps = 93; // the context-menu key
constexpr int kKeyF10 = 121;

} // namespace sys::forms
