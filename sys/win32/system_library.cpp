/*
 * Finds functions in Windows libraries at run time, loading a library on its first lookup. Each
 * accessor at the end returns one shared object, whose module handle find fills and later lookups
 * reuse. The handle is never freed, so callers can keep the function pointers in statics.
 */
#include "sys/win32/system_library.h"

#include "sys/forms/errors.h"
#include "sys/win32/wide.h"

#include <string>

namespace sys::win32 {

FARPROC SystemLibrary::tryFind(const char* name) noexcept {
    try {
        return find(name);
    } catch (const forms::FormsError&) {
        return nullptr;
    }
}

FARPROC SystemLibrary::find(const char* name) {
    if (!module_) {
        // From the system folder by its full path: a file of that name beside
        // the program or in the current folder is never taken for it.
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        // Zero means the call failed; MAX_PATH or more means the path did not fit and folder holds
        // no usable path.
        if (length > 0 && length < MAX_PATH)
            module_ = LoadLibraryW((std::wstring(folder, length) + L'\\' + file_).c_str());
        // module_ stays null after a failure, so the next lookup tries the load again.
        if (!module_)
            throw forms::SystemPartMissing(Narrow(file_), {});
    }
    const FARPROC function = GetProcAddress(module_, name);
    if (!function)
        throw forms::SystemPartMissing(Narrow(file_), name);
    return function;
}

SystemLibrary& Comdlg32() {
    // Constructing this only stores the file name; nothing is loaded until a lookup.
    static SystemLibrary library(L"comdlg32.dll");
    return library;
}

SystemLibrary& Shell32() {
    static SystemLibrary library(L"shell32.dll");
    return library;
}

SystemLibrary& Ole32() {
    static SystemLibrary library(L"ole32.dll");
    return library;
}

SystemLibrary& OleAut32() {
    static SystemLibrary library(L"oleaut32.dll");
    return library;
}

SystemLibrary& OleAcc() {
    static SystemLibrary library(L"oleacc.dll");
    return library;
}

SystemLibrary& User32() {
    static SystemLibrary library(L"user32.dll");
    return library;
}

} // namespace sys::win32
