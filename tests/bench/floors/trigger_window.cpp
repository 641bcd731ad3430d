/*
 * Shows one popup window and turns each left button release inside it into a call of the floor's
 * own function. That function travels through a file-wide pointer, which is set before the window
 * exists, so the window procedure can call it unchecked. Destroying the window posts the quit
 * message that ends the loop.
 */
#include "trigger_window.h"

namespace bench {
namespace {

void (*g_onClick)(HWND) = nullptr;

LRESULT CALLBACK TriggerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONUP:
        g_onClick(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// Steps over the program's name, quoted or not, and the blanks after it. `"C:\a b\x.exe" C:\p
// q.gif` gives `C:\p q.gif`, inner blanks kept.
const wchar_t* Argument() {
    const wchar_t* at = GetCommandLineW();
    if (*at == L'"') {
        for (++at; *at && *at != L'"'; ++at) {
        }
        if (*at)
            ++at;
    } else {
        while (*at && *at != L' ')
            ++at;
    }
    while (*at == L' ')
        ++at;
    return at;
}

int RunTriggerWindow(HINSTANCE instance, void (*onClick)(HWND window)) {
    g_onClick = onClick;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TriggerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"FloorTrigger";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, wc.lpszClassName, L"Floor", WS_POPUP | WS_SYSMENU,
                                kLeft, kTop, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

} // namespace bench
