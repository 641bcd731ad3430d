// The shell's side of opening a web page: ShellExecuteW hands the address to
// the user's default browser (under Wine, winebrowser and then xdg-open).
// The shell is loaded, and OLE started, by the first page opened.
#include "sys/services/text.h"
#include "sys/win32/ole_session.h"
#include "sys/win32/services.h"
#include "sys/win32/system_library.h"

#include <windows.h>

#include <shellapi.h>

namespace sys::win32 {
namespace {

class Win32WebOps final : public WebOps {
  public:
    void openAddress(base::NativeWindow owner, std::string_view address) override {
        static const auto shellExecute =
            Shell32().function<decltype(ShellExecuteW)>("ShellExecuteW");
        // The shell may hand the address to extensions that need COM.
        StartOle();
        const std::u16string wide = Utf8ToUtf16(address);
        // The result is ignored on purpose: a missing browser or a refused
        // request leaves the program exactly as it was.
        shellExecute(reinterpret_cast<HWND>(owner), L"Open",
                     reinterpret_cast<const wchar_t*>(wide.c_str()), L"", L"", SW_SHOWNORMAL);
    }
};

} // namespace

std::unique_ptr<WebOps> MakeWin32WebOps() {
    return std::make_unique<Win32WebOps>();
}

} // namespace sys::win32
