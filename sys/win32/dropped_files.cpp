#include "sys/win32/dropped_files.h"

#include "sys/win32/wide.h"

namespace sys::win32 {

namespace {

using DragQueryFileFn = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
using DragFinishFn = void(WINAPI*)(HDROP);

struct Shell {
    DragQueryFileFn query = nullptr;
    DragFinishFn finish = nullptr;
};

const Shell& ShellDrop() {
    static const Shell shell = [] {
        Shell s;
        if (HMODULE dll = LoadLibraryW(L"shell32.dll")) {
            s.query = reinterpret_cast<DragQueryFileFn>(
                reinterpret_cast<void*>(GetProcAddress(dll, "DragQueryFileW")));
            s.finish = reinterpret_cast<DragFinishFn>(
                reinterpret_cast<void*>(GetProcAddress(dll, "DragFinish")));
        }
        return s;
    }();
    return shell;
}

} // namespace

std::vector<std::string> DroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    const Shell& shell = ShellDrop();
    if (!shell.query || !shell.finish)
        return paths;
    const UINT count = shell.query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = shell.query(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        shell.query(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(Narrow(path));
    }
    shell.finish(drop);
    return paths;
}

} // namespace sys::win32
