// Work the program posts to itself, run once the messages waiting now have
// been handled. The tasks ride on a message to a hidden window of their own,
// so that every message loop runs them, the system's modal loops included
// (a message to the thread alone would be lost in those). Posted from the
// thread of the program's windows only: the window is that thread's.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>

namespace sys::win32 {

class PostedTasks {
  public:
    explicit PostedTasks(HINSTANCE instance);
    ~PostedTasks();
    PostedTasks(const PostedTasks&) = delete;
    PostedTasks& operator=(const PostedTasks&) = delete;

    void post(std::function<void()> task);

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void runOne();

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> tasks_;
};

} // namespace sys::win32
