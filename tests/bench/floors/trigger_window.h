// What every floor program of the benchmark shares: a window of the main
// window's size and place that does one thing when it is clicked, so that the
// benchmark times a floor from the same click it times velmora.exe from.
#pragma once

#include <windows.h>

namespace bench {

// The main window's client size and place, screen pixels.
constexpr int kLeft = 192;
constexpr int kTop = 170;
constexpr int kWidth = 475;
constexpr int kHeight = 236;

// What follows the program's name on its command line, taken whole.
const wchar_t* Argument();

// Shows the window; onClick runs on each left button release inside it. Runs
// the message loop until the window is closed; returns the exit status.
int RunTriggerWindow(HINSTANCE instance, void (*onClick)(HWND window));

} // namespace bench
