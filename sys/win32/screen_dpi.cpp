#include "sys/win32/screen_dpi.h"

#include "sys/win32/gdi_handles.h"
#include "sys/win32/system_library.h"

namespace sys::win32 {
namespace {

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using GetDpiForSystemFunction = UINT WINAPI();

int ScreenDcDpi(int index) {
    const int dpi = GetDeviceCaps(ScreenDc().get(), index);
    return dpi > 0 ? dpi : 96;
}

} // namespace

int SystemDpi() {
    // Windows 10 has the figure at hand; the screen's device context, the
    // only way before it, costs Wine a look at its display devices, and
    // windows are made before the first paint.
    static const int dpi = [] {
        auto* const getDpiForSystem =
            User32().optionalFunction<GetDpiForSystemFunction>("GetDpiForSystem");
        const UINT fromSystem = getDpiForSystem ? getDpiForSystem() : 0;
        return fromSystem > 0 ? static_cast<int>(fromSystem) : ScreenDcDpi(LOGPIXELSX);
    }();
    return dpi;
}

int SystemDpiY() {
    static const int dpi = ScreenDcDpi(LOGPIXELSY);
    return dpi;
}

int WindowDpi(HWND hwnd) {
    static auto* const getDpiForWindow =
        User32().optionalFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

} // namespace sys::win32
