// One Velmora takes the files the program is opened with. The first copy of
// the program keeps a hidden window that later copies find by its class; a
// later copy started with a file hands the file's full path over to it
// (WM_COPYDATA) and ends, instead of opening a second main window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace sys::win32 {

// The full path of a file named on the command line, against the current folder.
std::wstring FullPath(const std::wstring& path);

// Hands path to a Velmora already running, bringing it to the front; false
// when there is none or it does not answer.
bool HandToRunningInstance(const std::wstring& path);

// While it lives, files handed over by later copies reach receive, in UTF-8.
class HandOverWindow {
  public:
    HandOverWindow(HINSTANCE instance, std::function<void(std::string)> receive);
    ~HandOverWindow();
    HandOverWindow(const HandOverWindow&) = delete;
    HandOverWindow& operator=(const HandOverWindow&) = delete;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::function<void(std::string)> receive_;
    HWND hwnd_ = nullptr;
};

} // namespace sys::win32
