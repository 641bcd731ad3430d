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

#ifdef BARE_WINDOW_STAMPS
// The windows made and the activation, stamped as velmora_stages stamps them.
LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        static int windows = 0;
        const LPCWSTR cls = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        char name[128];
        if (IS_INTRESOURCE(cls))
            wsprintfA(name, "create-window-%d-atom%u", ++windows,
                      static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(cls)));
        else
            wsprintfA(name, "create-window-%d-%ls", ++windows, cls);
        STAMP(name);
    } else if (code == HCBT_ACTIVATE) {
        STAMP("activate");
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
#endif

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
    SetWindowsHookExW(WH_CBT, Cbt, nullptr, GetCurrentThreadId());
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
    STAMP("show");
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
