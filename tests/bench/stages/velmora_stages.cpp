// velmora.exe's start, as program/winmain.cpp makes it, with a time stamp
// after each stage up to the end of the main window's first paint. Built for
// the benchmark's breakdown only.
#include "app/handed_files.h"
#include "app/velmora.h"
#include "stamps.h"
#include "sys/win32/platform.h"
#include "sys/win32/single_instance.h"
#include "ui/program_windows.h"

#include <string>
#include <vector>

namespace {

HHOOK g_getMessage = nullptr;
int g_paints = 0;
bool g_painting = false;
HWND g_painted = nullptr;

// WM_PAINT comes through GetMessage: its paint ends when the loop asks for
// the next message.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (g_painting) {
            bench::Stamp("first-paint-done");
            g_painting = false;
            // The same paint again, with everything it needs already loaded.
            RedrawWindow(g_painted, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            bench::Stamp("second-paint-done");
        }
        if (msg->message == WM_PAINT && g_paints++ == 0) {
            bench::Stamp("first-paint-start");
            g_painting = true;
            g_painted = msg->hwnd;
        }
    }
    return CallNextHookEx(g_getMessage, code, wParam, lParam);
}

// With an argument: GDI's first back buffer and first drawing of a
// palette bitmap into it, done apart before the program starts, so that
// the first paint's own share shows.
void WarmGdi(const wchar_t* what) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 475, 236);
    HGDIOBJ old = SelectObject(memory, bitmap);
    bench::Stamp("warm-buffer");
    if (what[0] == L'd' || what[0] == L'a') {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[16];
        } info = {};
        info.header = {sizeof(BITMAPINFOHEADER), 16, 16, 1, 4, BI_RGB, 0, 0, 0, 16, 0};
        unsigned char bits[16 * 8] = {};
        SetDIBitsToDevice(memory, 0, 0, 16, 16, 0, 0, 0, 16, bits,
                          reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        bench::Stamp("warm-dib");
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    bench::Stamp("entry");
    if (commandLine && commandLine[0])
        WarmGdi(commandLine);
    bench::StampWindowsOfThisThread();
    g_getMessage = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
    bench::Stamp("hooks");
    sys::win32::SingleInstance single;
    if (!single.claimOrHandOver({}))
        return 0;
    bench::Stamp("single-instance");
    sys::win32::Win32Platform platform(instance);
    bench::Stamp("platform");
    app::Velmora velmora(platform.backend(), platform.services(), ui::Windows(),
                         app::AbrirArchivos);
    bench::Stamp("velmora");
    single.startReceiving(
        instance, [&velmora](std::vector<std::string> files) { velmora.open(std::move(files)); });
    bench::Stamp("program");
    velmora.run();
    single.stopReceiving();
    return 0;
}
