#include "sys/win32/posted_tasks.h"

#include "sys/win32/hidden_window.h"

#include <utility>

namespace sys::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraTareas";
constexpr UINT kRunTask = WM_APP;

} // namespace

PostedTasks::PostedTasks(HINSTANCE instance)
    : hwnd_(
          CreateHiddenWindow(instance, kClassName, &PostedTasks::WindowProc, this, Findable::No)) {}

PostedTasks::~PostedTasks() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void PostedTasks::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    if (!hwnd_ || !PostMessageW(hwnd_, kRunTask, 0, 0))
        tasks_.pop_back();
}

void PostedTasks::runOne() {
    if (tasks_.empty())
        return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    try {
        task();
    } catch (...) {
        // Nothing may cross a window procedure; the runtime reports its own.
    }
}

LRESULT CALLBACK PostedTasks::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunTask)
        if (auto* self = HiddenWindowOwner<PostedTasks>(hwnd)) {
            self->runOne();
            return 0;
        }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace sys::win32
