// Time stamps for the benchmark's start-up breakdown: microseconds since the
// process was created, with the CPU time the process used so far, appended
// to stages.txt in the current folder.
#pragma once

#include <windows.h>

#include <cstdio>

namespace bench {

inline double SinceCreation(FILETIME now) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER a, b;
    a.LowPart = created.dwLowDateTime;
    a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    return static_cast<double>(b.QuadPart - a.QuadPart) / 10.0;
}

// CPU time of the whole process so far, microseconds.
inline double CpuSoFar() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime;
    k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime;
    u.HighPart = user.dwHighDateTime;
    return static_cast<double>(k.QuadPart + u.QuadPart) / 10.0;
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

} // namespace bench
