/*
 * Refuses the session's end window by window, remembering which ones registered the reason so that
 * release can withdraw it from each. refuse does not check holding_ itself; its caller does.
 */
#include "sys/win32/session_end_hold.h"

#include "sys/win32/system_library.h"
#include "sys/win32/wide.h"

#include <algorithm>

namespace sys::win32 {

namespace {

using ReasonCreate = BOOL WINAPI(HWND, LPCWSTR);
using ReasonDestroy = BOOL WINAPI(HWND);

} // namespace

void SessionEndHold::hold(std::string_view reason) {
    holding_ = true;
    reason_ = Wide(reason);
}

LRESULT SessionEndHold::refuse(HWND hwnd) {
    if (std::ranges::find(given_, hwnd) == given_.end()) {
        static const auto create =
            User32().optionalFunction<ReasonCreate>("ShutdownBlockReasonCreate");
        // Recorded only on success, so a window whose registration failed tries again when next
        // asked.
        if (create && create(hwnd, reason_.c_str()))
            given_.push_back(hwnd);
    }
    return FALSE;
}

void SessionEndHold::release() {
    static const auto destroy =
        User32().optionalFunction<ReasonDestroy>("ShutdownBlockReasonDestroy");
    // A window destroyed since it gave the reason is skipped.
    for (HWND hwnd : given_)
        if (destroy && IsWindow(hwnd))
            destroy(hwnd);
    given_.clear();
    holding_ = false;
}

} // namespace sys::win32
