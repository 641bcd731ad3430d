// velmora_e2e_copy.exe RESULTS FROM TO [lectura|escritura|compartida PATH]: the file
// service on real files, for the end-to-end tests of its failures. It looks
// at TO, then holds FROM open and copies it over TO, as the change command
// does with a GIF
// (the picture checks between the two left out), and appends one JSON line to
// RESULTS: {"ok":true}, or {"error":"the message the user would read"}. With
// a PATH, that file is kept open meanwhile as another program would: "lectura"
// as a reader (others may read it, nobody may change or replace it),
// "escritura" as a writer that shares it with nobody, "compartida" as a
// reader that lets others read, write and delete it.
#include "app/failure_messages.h"
#include "sys/win32/file_copy.h"
#include "sys/win32/file_system.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs

#include <cstdio>
#include <string>

namespace {

std::string Json(const std::string& text) {
    std::string out(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? "\\r" : "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || (argc != 4 && argc != 6))
        return 2;
    const std::wstring results = argv[1];
    const std::string from = sys::win32::Narrow(argv[2]);
    const std::string to = sys::win32::Narrow(argv[3]);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (argc == 6) {
        const std::wstring mode = argv[4];
        const bool writer = mode == L"escritura";
        const DWORD sharing = writer ? 0
                              : mode == L"compartida"
                                  ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                  : FILE_SHARE_READ;
        held = CreateFileW(argv[5], writer ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, sharing,
                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (held == INVALID_HANDLE_VALUE)
            return 3;
    }
    LocalFree(argv);

    std::string line;
    try {
        // The destination first, before the file is read, as the command does.
        sys::win32::CheckReplaceable(from, to);
        sys::win32::CopyBeside(from, sys::win32::HoldFile(from), to)->commit();
        line = "{\"ok\":true}";
    } catch (const sys::FileError& e) {
        line = "{\"error\":" + Json(app::FileMessage(e)) + "}";
    }
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    FILE* file = _wfopen(results.c_str(), L"ab");
    if (!file)
        return 4;
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
    return 0;
}
