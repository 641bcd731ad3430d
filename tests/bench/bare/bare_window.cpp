// The benchmark's yardstick: the least a Win32 program does to show one
// window the size of the main window, built and linked like velmora.exe. It
// imports only what any window needs, and paints with its class brush.
#include <windows.h>

// The benchmark's breakdown builds it a second time with time stamps.
#ifdef BARE_WINDOW_STAMPS
#include "stamps.h"
#define STAMP(stage) bench::Stamp(stage)
#else
#define STAMP(stage)
#endif

namespace {

constexpr wchar_t kClassName[] = L"BareWindow";
// The main window's client size and place, screen pixels.
constexpr int kLeft = 192;
constexpr int kTop = 170;
constexpr int kWidth = 475;
constexpr int kHeight = 236;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        STAMP("first-paint-start");
        const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
        STAMP("first-paint-done");
        return result;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    STAMP("entry");
#ifdef BARE_WINDOW_STAMPS
    bench::StampWindowsOfThisThread();
#endif
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    STAMP("create-window");
    HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"Bare", WS_POPUP | WS_SYSMENU, kLeft,
                                kTop, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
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
