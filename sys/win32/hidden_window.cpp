#include "sys/win32/hidden_window.h"

namespace sys::win32 {

HWND CreateHiddenWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                        void* owner, HiddenKind kind) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    // Pop-ups, not overlapped windows: for an overlapped window Wine works
    // out the largest size it may take from the screens, which costs a dozen
    // requests to its server before the first paint.
    HWND hwnd = kind == HiddenKind::TopLevel
                    ? CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, instance, nullptr)
                    : CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, instance, nullptr);
    if (hwnd)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return hwnd;
}

} // namespace sys::win32
