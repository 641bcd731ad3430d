// Time stamps for the benchmark's start-up breakdown: microseconds since the
// process was created, with the CPU time the process used so far, appended
// to stages.txt in the current folder.
#pragma once

#include <windows.h>

#include <cstdio>

namespace bench {

// A FILETIME as one number of 100 ns ticks.
inline ULONGLONG Ticks(FILETIME t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return v.QuadPart;
}

inline double SinceCreation(FILETIME now) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return static_cast<double>(Ticks(now) - Ticks(created)) / 10.0;
}

// CPU time of the whole process so far, microseconds.
inline double CpuSoFar() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return static_cast<double>(Ticks(kernel) + Ticks(user)) / 10.0;
}

inline void Stamp(const char* stage) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const double us = SinceCreation(now);
    const double cpu = CpuSoFar();
    if (FILE* f = std::fopen("stages.txt", "a")) {
        std::fprintf(f, "%s %.0f %.0f\n", stage, us, cpu);
        std::fclose(f);
    }
}

// Each window made and each activation, stamped; and the first window shown,
// as ShowWindow sends WM_SHOWWINDOW before anything else. Both programs of
// the breakdown stamp these same points.
inline LRESULT CALLBACK StampWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        static int windows = 0;
        const LPCWSTR cls = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        char name[128];
        if (IS_INTRESOURCE(cls))
            wsprintfA(name, "create-window-%d-atom%u", ++windows,
                      static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(cls)));
        else
            wsprintfA(name, "create-window-%d-%ls", ++windows, cls);
        Stamp(name);
    } else if (code == HCBT_ACTIVATE) {
        Stamp("activate");
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline LRESULT CALLBACK StampFirstShow(int code, WPARAM wParam, LPARAM lParam) {
    static bool shown = false;
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && !shown && message->message == WM_SHOWWINDOW && message->wParam) {
        shown = true;
        Stamp("show");
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void StampWindowsOfThisThread() {
    SetWindowsHookExW(WH_CBT, StampWindows, nullptr, GetCurrentThreadId());
    SetWindowsHookExW(WH_CALLWNDPROC, StampFirstShow, nullptr, GetCurrentThreadId());
}

} // namespace bench
