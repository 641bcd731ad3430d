// The program's entry on Windows, above everything else: makes the platform
// and the program's windows and hands them to the portable program, which
// runs until its last window goes. The Win32 names it uses come with the
// platform's headers. A picture named on the command line ("Open with", a
// shortcut, a script) is offered once the main window shows; when another
// Velmora runs already, it takes the picture and this one ends.
#include "app/failure_messages.h"
#include "app/velmora.h"
#include "sys/services/command_line.h"
#include "sys/win32/file_system.h"
#include "sys/win32/platform.h"
#include "sys/win32/single_instance.h"
#include "sys/win32/wide.h"
#include "ui/program.h"

#include <exception>
#include <string>
#include <vector>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    try {
        std::vector<std::wstring> paths;
        for (const std::string& file :
             sys::SplitCommandLine(sys::win32::Narrow(commandLine ? commandLine : L"")))
            paths.push_back(sys::win32::FullPath(sys::win32::Wide(file)));
        // Before any window: of all the copies started with files, one runs.
        sys::win32::SingleInstance single;
        if (!single.claimOrHandOver(paths))
            return 0;

        sys::win32::Win32Platform platform(instance);
        ui::Program program(platform.backend(), platform.services());
        app::Velmora& velmora = program.velmora;
        single.startReceiving(instance, [&velmora](std::vector<std::string> files) {
            velmora.open(std::move(files));
        });
        std::vector<std::string> files;
        for (const std::wstring& path : paths)
            files.push_back(sys::win32::Narrow(path));
        velmora.open(std::move(files));
        velmora.run();
        single.stopReceiving();
        return 0;
    } catch (const std::exception& e) {
        const std::wstring text =
            L"Velmora no ha podido arrancar:\r\n\r\n" + sys::win32::Wide(app::FailureMessage(e));
        MessageBoxW(nullptr, text.c_str(), L"Velmora", MB_OK | MB_ICONERROR);
        return 1;
    }
}
