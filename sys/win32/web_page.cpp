// The shell's side of opening a web page: ShellExecuteW hands the address to
// the user's default browser (under Wine, winebrowser and then xdg-open).
#include "sys/text.h"
#include "sys/win32/services.h"

#include <windows.h>

#include <shellapi.h>

namespace sys::win32 {
namespace {

class Win32WebOps final : public WebOps {
  public:
    void openAddress(NativeWindow owner, std::string_view address) override {
        const std::u16string wide = Utf8ToUtf16(address);
        // The result is ignored on purpose: a missing browser or a refused
        // request leaves the program exactly as it was.
        ShellExecuteW(reinterpret_cast<HWND>(owner), L"Open",
                      reinterpret_cast<const wchar_t*>(wide.c_str()), L"", L"", SW_SHOWNORMAL);
    }
};

} // namespace

std::unique_ptr<WebOps> MakeWin32WebOps() {
    return std::make_unique<Win32WebOps>();
}

} // namespace sys::win32
