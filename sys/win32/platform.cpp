/*
 * Builds the backend and the platform services; members are destroyed in reverse order of
 * declaration, so OLE, declared first, ends last.
 */
#include "sys/win32/platform.h"

#include "sys/services/library_decoder.h"
#include "sys/win32/services.h"
#include "sys/win32/thread_pool.h"

namespace sys::win32 {

Win32Platform::Win32Platform(HINSTANCE instance)
    : backend_(instance), web_(MakeWin32WebOps()), folders_(MakeWin32FolderOps()),
      dialog_(MakeWin32DialogOps()), files_(MakeWin32FileOps()), pictures_(MakeLibraryDecoder()),
      parallel_(MakeThreadPool()) {}

} // namespace sys::win32
