// The program's threads for work split into tasks (base::Parallel): one
// fewer than the machine's processors, at most seven, started by the first
// work that can share and kept, waiting, until the program ends. Built on
// what Windows XP already has: atomic words, a semaphore and an event.
#pragma once

#include "base/parallel.h"

#include <memory>

namespace sys::win32 {

std::unique_ptr<base::Parallel> MakeThreadPool();

} // namespace sys::win32
