// Active Accessibility for our windows: each window answers WM_GETOBJECT
// with an IAccessible whose children are the runtime's focus stops, each a
// simple element with a Spanish name, a role (push button or link), its
// screen rectangle and a default action that clicks it.
//
// The object asks the runtime's window for everything at every call, so it is
// never out of date; once the window is gone it answers that it is
// disconnected. oleacc.dll is loaded on the first request: most runs have no
// screen reader asking.
#pragma once

#include "sys/forms/backend.h"

#include <oleacc.h>
#include <windows.h>

#include <optional>

namespace sys::win32 {

// Posted to a window by the default action, so that a client calling it
// across processes is not held while the click runs its command.
constexpr UINT kAccessibleDoDefault = WM_APP + 0x41;

// WM_GETOBJECT: the answer for OBJID_CLIENT, or empty for the system's own.
std::optional<LRESULT> AnswerGetObject(HWND hwnd, forms::WindowSink& sink, WPARAM wParam,
                                       LPARAM lParam);
// Called as the window goes: its object, if any, answers no more.
void ForgetAccessible(HWND hwnd);
// The focus moved to item (-1: to the window itself): raises the focus event.
void NotifyFocus(HWND hwnd, int item);

// Our object for one of our windows, made when first asked (a reference for
// the caller), or null. In-process callers use it where the system's
// AccessibleObjectFromWindow cannot reach it (Wine).
IAccessible* AccessibleOf(HWND hwnd);

} // namespace sys::win32
