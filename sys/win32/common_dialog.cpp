// The Win32 side of the open-file dialog: GetOpenFileNameW over the request
// record, and the thread hook whose procedures hand each notification to the
// portable centring logic. The dialog's library is loaded, and OLE started,
// when the dialog first opens.
#include "sys/services/text.h"
#include "sys/win32/ole_session.h"
#include "sys/win32/services.h"
#include "sys/win32/system_library.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace sys::win32 {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
static_assert(kOpenDialogFlags == (OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_CREATEPROMPT |
                                   OFN_EXPLORER | OFN_NODEREFERENCELINKS | OFN_LONGNAMES));
static_assert(kHcbtActivate == HCBT_ACTIVATE);
#ifndef _WIN64
// The size the 32-bit release passes: the record without the Windows 2000 additions.
static_assert(offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR) == 76);
#endif

// The hook procedures get no context of their own. One thread runs the
// program and the dialog object lives for the process, so one pointer serves.
CommonDialog* g_hookTarget = nullptr;

LRESULT CALLBACK CenterOnOwnerHook(int code, WPARAM wParam, LPARAM lParam) {
    return g_hookTarget ? g_hookTarget->CenterOnOwnerProc(code, wParam, lParam) : 0;
}

LRESULT CALLBACK CenterOnScreenHook(int code, WPARAM wParam, LPARAM lParam) {
    return g_hookTarget ? g_hookTarget->CenterOnScreenProc(code, wParam, lParam) : 0;
}

wchar_t* Wide(std::u16string& text) {
    return reinterpret_cast<wchar_t*>(text.data());
}

// An empty text is passed as no text: an empty starting folder then lets the
// system choose, as it does when the documents folder could not be found.
const wchar_t* WideOrNull(const std::u16string& text) {
    return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

DWORD Capacity(std::uint32_t count, const std::u16string& buffer) {
    return static_cast<DWORD>(std::min<std::size_t>(count, buffer.size()));
}

class Win32DialogOps final : public DialogOps {
  public:
    bool runOpenDialog(OpenFileName& request) override {
        decltype(GetOpenFileNameW)* getOpenFileName = nullptr;
        try {
            static const auto found =
                Comdlg32().function<decltype(GetOpenFileNameW)>("GetOpenFileNameW");
            getOpenFileName = found;
            StartOle(); // the dialog's folder views are COM objects
        } catch (...) {
            // No dialog comes to take the hook set for it: it must not centre
            // the message that tells the user why.
            unhook(pending_);
            throw;
        }
        const std::u16string filter = Utf8ToUtf16(request.lpstrFilter);
        const std::u16string initialDir = Utf8ToUtf16(request.lpstrInitialDir);

        OPENFILENAMEW ofn{};
        // The Windows 95/NT4 layout, which every system since takes; a 64-bit
        // program must give that layout's 64-bit size, not 76.
        ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
        ofn.hwndOwner = reinterpret_cast<HWND>(request.hwndOwner);
        ofn.lpstrFilter = WideOrNull(filter);
        ofn.nFilterIndex = request.nFilterIndex;
        ofn.lpstrFile = Wide(request.lpstrFile);
        ofn.nMaxFile = Capacity(request.nMaxFile, request.lpstrFile);
        ofn.lpstrFileTitle = Wide(request.lpstrFileTitle);
        ofn.nMaxFileTitle = Capacity(request.nMaxFileTitle, request.lpstrFileTitle);
        ofn.lpstrInitialDir = WideOrNull(initialDir);
        ofn.Flags = request.Flags;

        const BOOL chosen = getOpenFileName(&ofn);
        request.nFilterIndex = ofn.nFilterIndex;
        request.nFileOffset = ofn.nFileOffset;
        request.nFileExtension = ofn.nFileExtension;
        return chosen != FALSE;
    }

    HookHandle setCbtHook(base::NativeWindow owner, CbtHookProc proc,
                          CommonDialog& dialog) override {
        g_hookTarget = &dialog;
        const auto instance = reinterpret_cast<HINSTANCE>(
            GetWindowLongPtrW(reinterpret_cast<HWND>(owner), GWLP_HINSTANCE));
        const HOOKPROC hook =
            proc == CbtHookProc::CenterOnOwner ? CenterOnOwnerHook : CenterOnScreenHook;
        pending_ = reinterpret_cast<HookHandle>(
            SetWindowsHookExW(WH_CBT, hook, instance, GetCurrentThreadId()));
        return pending_;
    }

    void unhook(HookHandle hook) override {
        UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook));
        if (hook == pending_)
            pending_ = {};
        g_hookTarget = nullptr;
    }

    base::PixelRect windowRect(base::NativeWindow window) override {
        RECT r{};
        GetWindowRect(reinterpret_cast<HWND>(window), &r);
        return {r.left, r.top, r.right, r.bottom};
    }

    void moveWindowTo(base::NativeWindow window, std::int32_t x, std::int32_t y) override {
        SetWindowPos(reinterpret_cast<HWND>(window), nullptr, x, y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The program is DPI-aware: these are device pixels, as GetWindowRect's are.
    base::ScreenMetrics screen() override {
        return DeviceScreen({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    }

  private:
    HookHandle pending_{}; // set for the next dialog, until it is taken off
};

} // namespace

std::unique_ptr<DialogOps> MakeWin32DialogOps() {
    return std::make_unique<Win32DialogOps>();
}

} // namespace sys::win32
