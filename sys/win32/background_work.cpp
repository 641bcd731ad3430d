#include "sys/win32/background_work.h"

#include <windows.h>

#include <optional>

namespace sys::win32 {
namespace {

DWORD WINAPI Work(LPVOID work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}

} // namespace

void RunOffThisThread(const std::function<void()>& work) {
    HANDLE thread =
        CreateThread(nullptr, 0, Work, const_cast<std::function<void()>*>(&work), 0, nullptr);
    if (!thread) {
        work();
        return;
    }
    std::optional<WPARAM> quit;
    // Input available counts too, not only input new since the last look,
    // so nothing left in the queue is slept on.
    while (MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
           WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CloseHandle(thread);
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
}

} // namespace sys::win32
