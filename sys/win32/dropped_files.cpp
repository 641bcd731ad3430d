/*
 * Turns a shell drop handle into a list of UTF-8 paths: both shell functions are found first, then
 * the files are counted, each path is read, and the handle is released last.
 */
#include "sys/win32/dropped_files.h"

#include "sys/forms/errors.h"
#include "sys/win32/system_library.h"
#include "sys/win32/wide.h"

namespace sys::win32 {

std::vector<std::string> DroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    // The shell is loaded with the first drop; a system without it gives none.
    decltype(DragQueryFileW)* query = nullptr;
    decltype(DragFinish)* finish = nullptr;
    try {
        query = Shell32().function<decltype(DragQueryFileW)>("DragQueryFileW");
        finish = Shell32().function<decltype(DragFinish)>("DragFinish");
    } catch (const forms::FormsError&) {
        return paths;
    }
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminating null: a path of 5 characters needs a buffer of 6,
        // cut back to 5 after the call.
        const UINT length = query(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        query(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(Narrow(path));
    }
    finish(drop);
    return paths;
}

} // namespace sys::win32
