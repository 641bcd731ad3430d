// The test bench's entry: velmora_e2e_driver.exe RESULTS PICTURE. It runs the
// program object on the real Win32 backend and services, with the bench as
// its only window, until the test ends the process.
#include "app/velmora.h"
#include "sys/win32/registry_ops.h"
#include "sys/win32/services.h"
#include "sys/win32/wide.h"
#include "sys/win32/win32_backend.h"
#include "tests/e2e/driver/banco_de_pruebas.h"
#include "tests/e2e/driver/result_log.h"

#include <ole2.h>
#include <shellapi.h>
#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3) {
        MessageBoxW(nullptr, L"Uso: velmora_e2e_driver.exe RESULTADOS IMAGEN", L"Banco de pruebas",
                    MB_OK | MB_ICONERROR);
        return 2;
    }
    e2e::ResultLog log(argv[1]);
    const std::string picture = sys::win32::Narrow(argv[2]);
    LocalFree(argv);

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
        const e2e::BancoDePruebas banco(log, picture);
        velmora.forms.run(banco.formClass());
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, sys::win32::Wide(e.what()).c_str(), L"Banco de pruebas",
                    MB_OK | MB_ICONERROR);
        status = 1;
    }
    OleUninitialize();
    return status;
}
