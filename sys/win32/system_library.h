// Libraries of Windows that only some commands need (the open-file dialog's,
// the shell, OLE), loaded from the system folder the first time a command
// calls into one, so that start-up maps none of them. Each is loaded once and
// kept for the process.
#pragma once

#include <windows.h>

namespace sys::win32 {

class SystemLibrary {
  public:
    explicit constexpr SystemLibrary(const wchar_t* file) : file_(file) {}
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The library's function of that name, typed as the declaration given
    // (decltype of the system's own, which keeps its calling convention).
    // Throws SystemPartMissing when the library or the function cannot be found.
    template <class Function> Function* function(const char* name) {
        // Through a plain function pointer: FARPROC to another function
        // pointer type is what -Wcast-function-type warns about.
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(find(name)));
    }

    // The same, or null where this version of Windows lacks it.
    template <class Function> Function* optionalFunction(const char* name) noexcept {
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(tryFind(name)));
    }

  private:
    FARPROC find(const char* name);
    FARPROC tryFind(const char* name) noexcept;

    const wchar_t* file_;
    HMODULE module_ = nullptr;
};

SystemLibrary& Comdlg32();
SystemLibrary& Shell32();
SystemLibrary& Ole32();
SystemLibrary& OleAut32();
SystemLibrary& OleAcc();
// Already mapped by every window; here for what newer versions added to it.
SystemLibrary& User32();

} // namespace sys::win32
