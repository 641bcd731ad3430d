// The test bench's entry: velmora_e2e_driver.exe RESULTS PICTURE runs the
// program object on the real Win32 backend and services with the bench as its
// only window; velmora_e2e_driver.exe RESULTS --comandos runs the program's
// main window with the command bench under it; with --asistente, the program
// as it is, beside a stand-in for an assistive tool. Each runs until the test
// ends the process.
#include "app/velmora.h"
#include "sys/win32/platform.h"
#include "sys/win32/wide.h"
#include "tests/e2e/driver/asistente.h"
#include "tests/e2e/driver/banco_de_pruebas.h"
#include "tests/e2e/driver/comandos.h"
#include "tests/e2e/driver/result_log.h"

#include <shellapi.h>
#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3) {
        MessageBoxW(nullptr, L"Uso: velmora_e2e_driver.exe RESULTADOS (IMAGEN | --comandos)",
                    L"Banco de pruebas", MB_OK | MB_ICONERROR);
        return 2;
    }
    e2e::ResultLog log(argv[1]);
    const std::string picture = sys::win32::Narrow(argv[2]);
    LocalFree(argv);

    try {
        sys::win32::Win32Platform platform(instance);
        app::Velmora velmora(platform.backend(), platform.services());
        if (picture == "--asistente") {
            const e2e::Asistente asistente(instance, log);
            velmora.run();
        } else if (picture == "--comandos") {
            const e2e::Comandos comandos(log);
            velmora.forms.run(comandos.formClass());
        } else {
            const e2e::BancoDePruebas banco(log, picture);
            velmora.forms.run(banco.formClass());
        }
        return 0;
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, sys::win32::Wide(e.what()).c_str(), L"Banco de pruebas",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
