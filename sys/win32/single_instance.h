// One Velmora takes the files the program is opened with. The first copy to
// start claims a named mutex, before it makes any window, and then keeps a
// hidden window that later copies find by its class. A later copy started
// with files waits until that window exists, hands the files' full paths over
// to it (WM_COPYDATA) and ends, instead of opening a second main window; when
// the copy holding the claim ends or dies first, the waiting one takes it.
// However many copies start together, one holds the claim.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace sys::win32 {

class SingleInstance {
  public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // With files: waits until this copy either holds the claim (true: it
    // runs) or has handed them to the copy that holds it (false: it ends).
    // Without: takes the claim if no copy holds it, and runs either way.
    bool claimOrHandOver(const std::vector<std::wstring>& paths);

    // Once the program can take them, files handed over by later copies reach
    // receive, full paths in UTF-8, until stopReceiving. Only the copy that
    // holds the claim receives.
    void startReceiving(HINSTANCE instance, std::function<void(std::vector<std::string>)> receive);
    void stopReceiving();

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HANDLE claim_ = nullptr; // the mutex; owned by this thread when claimed_
    HANDLE ready_ = nullptr; // set while the claimer's window takes files
    bool claimed_ = false;
    HWND hwnd_ = nullptr;
    std::function<void(std::vector<std::string>)> receive_;
};

} // namespace sys::win32
