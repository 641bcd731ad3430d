// The test bench's entry: velmora_e2e_driver.exe RESULTS runs the program
// object on the real Win32 backend and services with the bench as its only
// window; with --asistente, the program as it is, beside a stand-in for an
// assistive tool. Each runs until the test ends the process.
#include "app/velmora.h"
#include "sys/win32/platform.h"
#include "sys/win32/wide.h"
#include "tests/e2e/driver/asistente.h"
#include "tests/e2e/driver/banco_de_pruebas.h"
#include "tests/e2e/driver/result_log.h"
#include "ui/program.h"

#include <shellapi.h>
#include <windows.h>

#include <exception>
#include <string_view>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool asistente = argv && argc == 3 && std::wstring_view(argv[2]) == L"--asistente";
    if (!argv || (argc != 2 && !asistente)) {
        MessageBoxW(nullptr, L"Uso: velmora_e2e_driver.exe RESULTADOS [--asistente]",
                    L"Banco de pruebas", MB_OK | MB_ICONERROR);
        return 2;
    }
    e2e::ResultLog log(argv[1]);
    LocalFree(argv);

    try {
        sys::win32::Win32Platform platform(instance);
        ui::Program program(platform.backend(), platform.services());
        if (asistente) {
            const e2e::Asistente standIn(instance, log);
            program.velmora.run();
        } else {
            const e2e::BancoDePruebas banco(log, platform.services());
            program.velmora.forms().run(banco.formClass());
        }
        return 0;
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, sys::win32::Wide(e.what()).c_str(), L"Banco de pruebas",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
