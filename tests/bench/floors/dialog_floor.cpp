// The floor of "Cambiar fondo": on each click, the open-file dialog with the
// request velmora.exe makes (GIF filter, the documents folder, the same flags
// and buffers); when a file is chosen, the messenger's picture is kept once
// in the documents folder, and the chosen file is copied beside the picture
// and renamed over it, with the system's own CopyFileW and MoveFileExW. Each
// copy is put on the disk before the rename, as velmora.exe must so that a
// power cut leaves no empty picture: that flush is work the command cannot
// avoid. So is knowing the GIF whole before it replaces the picture: every
// frame is decoded first, by giflib's own reader of whole files (DGifSlurp).
// Like velmora.exe, it loads the dialog's library and the shell, and starts
// OLE, when the dialog first opens, not at its start.
#include "trigger_window.h"

#include <commdlg.h>
#include <ole2.h>
#include <shlobj.h>

#include <gif_lib.h>

#include <string>

namespace {

constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_CREATEPROMPT | OFN_EXPLORER |
                         OFN_NODEREFERENCELINKS | OFN_LONGNAMES;
constexpr DWORD kBufferLength = 2048;

std::wstring g_background; // the messenger's picture
bool g_kept = false;

// The system's copy, then on the disk.
bool CopyToDisk(const wchar_t* from, const std::wstring& to, BOOL failIfExists) {
    if (!CopyFileW(from, to.c_str(), failIfExists))
        return false;
    HANDLE copy = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(copy);
    CloseHandle(copy);
    return flushed;
}

// Every frame of the GIF decoded, as the least a program must do to know it whole.
bool DecodesWhole(const wchar_t* path) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    int error = 0;
    GifFileType* gif = DGifOpen(
        file,
        [](GifFileType* g, GifByteType* into, int count) {
            DWORD read = 0;
            ReadFile(static_cast<HANDLE>(g->UserData), into, static_cast<DWORD>(count), &read,
                     nullptr);
            return static_cast<int>(read);
        },
        &error);
    const bool whole = gif && DGifSlurp(gif) == GIF_OK;
    if (gif)
        DGifCloseFile(gif, &error);
    CloseHandle(file);
    return whole;
}

void Replace(const std::wstring& documents, const wchar_t* chosen) {
    if (!DecodesWhole(chosen))
        return;
    if (!g_kept) {
        const std::wstring folder = documents + L"\\Velmora";
        CreateDirectoryW(folder.c_str(), nullptr);
        CopyToDisk(g_background.c_str(), folder + L"\\Fondo original del Messenger.gif", TRUE);
        g_kept = true;
    }
    const std::wstring temporary = g_background + L".tmp";
    if (CopyToDisk(chosen, temporary, FALSE))
        MoveFileExW(temporary.c_str(), g_background.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

template <typename Function> Function* Find(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(library), name)));
}

void ChooseAndReplace(HWND owner) {
    static auto* const initialise = Find<decltype(OleInitialize)>(L"ole32.dll", "OleInitialize");
    static auto* const folderPath =
        Find<decltype(SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
    static auto* const getOpenFileName =
        Find<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!initialise || !folderPath || !getOpenFileName)
        return;
    static bool started = false;
    if (!started)
        started = SUCCEEDED(initialise(nullptr));
    wchar_t documents[MAX_PATH] = {};
    folderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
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
    if (getOpenFileName(&ofn))
        Replace(documents, file);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    g_background = bench::Argument();
    return bench::RunTriggerWindow(instance, ChooseAndReplace);
}
