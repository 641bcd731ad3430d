// Opening a web address in the user's default browser. The program neither
// knows nor shows whether the page opened: the platform call's outcome is
// dropped here, so no caller can come to depend on it.
#pragma once

#include "base/native_window.h"

#include <string_view>

namespace sys {

// The platform's way of opening an address (the shell, on Windows).
class WebOps {
  public:
    virtual ~WebOps() = default;
    // Opens address (UTF-8) on behalf of owner; returns once the platform call does.
    virtual void openAddress(base::NativeWindow owner, std::string_view address) = 0;
};

// Hands address to the platform once, on behalf of owner; reports nothing.
void AbrirPagina(WebOps& ops, base::NativeWindow owner, std::string_view address);

} // namespace sys
