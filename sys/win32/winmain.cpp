// The program's entry on Windows: makes the platform and hands it to the
// portable program, which runs until its last window goes.
#include "app/velmora.h"
#include "sys/win32/platform.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        sys::win32::Win32Platform platform(instance);
        app::Velmora velmora(platform.backend(), platform.services());
        velmora.run();
        return 0;
    } catch (const std::exception& e) {
        const std::wstring text =
            L"Velmora no ha podido arrancar:\r\n\r\n" + sys::win32::Wide(e.what());
        MessageBoxW(nullptr, text.c_str(), L"Velmora", MB_OK | MB_ICONERROR);
        return 1;
    }
}
