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

} // namespace bench
