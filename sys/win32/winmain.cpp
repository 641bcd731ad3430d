// The program's entry on Windows: makes the Win32 backend and services and
// hands them to the portable program, which runs until its last window goes.
#include "app/velmora.h"
#include "sys/win32/registry_ops.h"
#include "sys/win32/services.h"
#include "sys/win32/wide.h"
#include "sys/win32/win32_backend.h"

#include <ole2.h>
#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // OLE decodes the pictures and the shell needs COM for its dialogs.
    OleInitialize(nullptr);
    int status = 0;
    try {
        sys::win32::Win32Backend backend(instance);
        sys::win32::Win32RegistryOps registry;
        auto web = sys::win32::MakeWin32WebOps();
        auto folders = sys::win32::MakeWin32FolderOps();
        app::Velmora* program = nullptr;
        auto dialog =
            sys::win32::MakeWin32DialogOps([&program] { return program->forms.screen(); });
        app::Velmora velmora(backend, {registry, *web, *folders, *dialog});
        program = &velmora;
        velmora.run();
    } catch (const std::exception& e) {
        const std::wstring text =
            L"Velmora no ha podido arrancar:\r\n\r\n" + sys::win32::Wide(e.what());
        MessageBoxW(nullptr, text.c_str(), L"Velmora", MB_OK | MB_ICONERROR);
        status = 1;
    }
    OleUninitialize();
    return status;
}
