// velmora.exe's start, as program/winmain.cpp makes it, with a time stamp
// after each stage up to the end of the main window's first paint. Built for
// the benchmark's breakdown only.
#include "app/velmora.h"
#include "stamps.h"
#include "sys/win32/platform.h"
#include "sys/win32/single_instance.h"
#include "ui/program_windows.h"

#include <string>
#include <vector>

namespace {

HHOOK g_cbt = nullptr;
HHOOK g_getMessage = nullptr;
int g_paints = 0;
bool g_painting = false;

LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND)
        bench::Stamp("create-window");
    return CallNextHookEx(g_cbt, code, wParam, lParam);
}

// WM_PAINT comes through GetMessage: its paint ends when the loop asks for
// the next message.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (g_painting) {
            bench::Stamp("first-paint-done");
            g_painting = false;
        }
        if (msg->message == WM_PAINT && g_paints++ == 0) {
            bench::Stamp("first-paint-start");
            g_painting = true;
        }
    }
    return CallNextHookEx(g_getMessage, code, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    bench::Stamp("entry");
    g_cbt = SetWindowsHookExW(WH_CBT, Cbt, nullptr, GetCurrentThreadId());
    g_getMessage = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
    bench::Stamp("hooks");
    sys::win32::SingleInstance single;
    if (!single.claimOrHandOver({}))
        return 0;
    bench::Stamp("single-instance");
    sys::win32::Win32Platform platform(instance);
    bench::Stamp("platform");
    app::Velmora velmora(platform.backend(), platform.services(), ui::Windows());
    single.startReceiving(instance, [&velmora](std::vector<std::string> files) {
        velmora.open(std::move(files));
    });
    bench::Stamp("program");
    velmora.run();
    single.stopReceiving();
    return 0;
}
