// Everything the program needs of Windows, made once for the process and
// released in order: the forms backend and the platform services, then OLE
// if a command started it.
#pragma once

#include "sys/services/services.h"
#include "sys/win32/ole_session.h"
#include "sys/win32/registry_ops.h"
#include "sys/win32/win32_backend.h"

#include <windows.h>

#include <memory>

namespace sys::win32 {

class Win32Platform {
  public:
    explicit Win32Platform(HINSTANCE instance);
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    forms::Backend& backend() { return backend_; }
    Services services() {
        return {registry_, *web_, *folders_, *dialog_, *files_, *pictures_, *parallel_};
    }

  private:
    // OLE starts on first use, long after start-up; it ends after every
    // window and service that may use it.
    struct OleEnd {
        ~OleEnd() { EndOle(); }
    } ole_;
    Win32Backend backend_;
    Win32RegistryOps registry_;
    std::unique_ptr<WebOps> web_;
    std::unique_ptr<FolderOps> folders_;
    std::unique_ptr<DialogOps> dialog_;
    std::unique_ptr<FileOps> files_;
    std::unique_ptr<PictureDecoder> pictures_;
    std::unique_ptr<base::Parallel> parallel_;
};

} // namespace sys::win32
