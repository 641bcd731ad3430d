// Long work off the windows' thread: the thread that owns the windows goes on
// handling their messages (painting, above all) while another thread works,
// and wakes for each message or for the work's end, never on a timer.
#pragma once

#include <functional>

namespace sys::win32 {

// Runs work on a thread of its own and handles this thread's messages until
// it has returned. A quit asked for meanwhile is passed on to the loops
// around this one. Without a thread to be had, runs work here.
void RunOffThisThread(const std::function<void()>& work);

} // namespace sys::win32
