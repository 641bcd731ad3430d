#include "sys/win32/ole_session.h"

#include "sys/win32/system_library.h"

#include <ole2.h>

namespace sys::win32 {
namespace {

// One thread runs the program, so one flag serves.
bool g_started = false;

} // namespace

void StartOle() {
    if (g_started)
        return;
    static const auto initialise = Ole32().function<decltype(OleInitialize)>("OleInitialize");
    // A failure (OLE already set up otherwise on this thread) is not ours to
    // balance; what needs OLE then works with what is there.
    g_started = SUCCEEDED(initialise(nullptr));
}

void EndOle() {
    if (!g_started)
        return;
    g_started = false;
    Ole32().function<decltype(OleUninitialize)>("OleUninitialize")();
}

} // namespace sys::win32
