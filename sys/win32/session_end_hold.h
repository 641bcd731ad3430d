// Holding the end of the session while the program's work must finish: a
// window asked whether the session may end answers no, and, where Windows
// shows why a program holds it up (Vista and later), gives the reason. On
// Windows XP the answer alone cancels the end. Once the work is done, every
// reason given is taken back, and the next request is let through.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace sys::win32 {

class SessionEndHold {
  public:
    // From now until release(), the session's end is held for reason.
    void hold(std::string_view reason);
    bool holding() const { return holding_; }
    // hwnd was asked whether the session may end while held: it gives the
    // reason, once. Answers what the window procedure returns.
    LRESULT refuse(HWND hwnd);
    void release();

  private:
    bool holding_ = false;
    std::wstring reason_;
    std::vector<HWND> given_; // windows that gave the reason
};

} // namespace sys::win32
