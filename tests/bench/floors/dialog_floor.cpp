// The floor of "Cambiar fondo": on each click, the open-file dialog with the
// request velmora.exe makes (GIF filter, the documents folder, the same flags
// and buffers); when a file is chosen, the messenger's picture is kept once
// in the documents folder, and the chosen file is copied beside the picture
// and renamed over it, with the system's own CopyFileW and MoveFileExW.
#include "trigger_window.h"

#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace {

constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_CREATEPROMPT | OFN_EXPLORER |
                         OFN_NODEREFERENCELINKS | OFN_LONGNAMES;
constexpr DWORD kBufferLength = 2048;

std::wstring g_background; // the messenger's picture
bool g_kept = false;

void Replace(const std::wstring& documents, const wchar_t* chosen) {
    if (!g_kept) {
        const std::wstring folder = documents + L"\\Velmora";
        CreateDirectoryW(folder.c_str(), nullptr);
        CopyFileW(g_background.c_str(), (folder + L"\\Fondo original del Messenger.gif").c_str(),
                  TRUE);
        g_kept = true;
    }
    const std::wstring temporary = g_background + L".tmp";
    if (CopyFileW(chosen, temporary.c_str(), FALSE))
        MoveFileExW(temporary.c_str(), g_background.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void ChooseAndReplace(HWND owner) {
    static bool started = false;
    if (!started)
        started = SUCCEEDED(OleInitialize(nullptr));
    wchar_t documents[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
    static wchar_t file[kBufferLength];
    static wchar_t title[kBufferLength];
    // The buffer starts as velmora.exe's first one does: blanks, ended by a 0.
    for (DWORD i = 0; i + 1 < kBufferLength; ++i)
        file[i] = L' ';
    file[kBufferLength - 1] = 0;
    for (DWORD i = 0; i + 1 < kBufferLength; ++i)
        title[i] = L' ';
    title[kBufferLength - 1] = 0;
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = L"(*.gif)\0*.gif\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = kBufferLength;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = kBufferLength;
    ofn.lpstrInitialDir = documents;
    ofn.Flags = kFlags;
    if (GetOpenFileNameW(&ofn))
        Replace(documents, file);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 2)
        return 2;
    g_background = args[1];
    return bench::RunTriggerWindow(instance, ChooseAndReplace);
}
