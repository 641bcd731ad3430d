#include "sys/win32/posted_tasks.h"

#include "sys/win32/hidden_window.h"

#include <utility>

namespace sys::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraTareas";
constexpr UINT kRunTask = WM_APP;

} // namespace

PostedTasks::PostedTasks(HINSTANCE instance) : instance_(instance) {}

PostedTasks::~PostedTasks() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

// The window is made by the first post, not at the start: most runs post
// nothing before the first paint, which then does not wait for it.
void PostedTasks::post(std::function<void()> task) {
    if (!hwnd_)
        hwnd_ = CreateHiddenWindow(instance_, kClassName, &PostedTasks::WindowProc, this,
                                   HiddenKind::MessageOnly);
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
