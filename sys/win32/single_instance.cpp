#include "sys/win32/single_instance.h"

#include "sys/win32/hidden_window.h"
#include "sys/win32/wide.h"

#include <utility>

namespace sys::win32 {

namespace {

// A top-level window, never shown: FindWindow finds it on every Windows.
constexpr wchar_t kClassName[] = L"VelmoraRecibeArchivos";
// Marks a hand-over, so that no other WM_COPYDATA is taken for one.
constexpr ULONG_PTR kHandOverTag = 0x56454C31; // "VEL1"
constexpr UINT kAnswerWithin = 5000;           // milliseconds

BOOL CALLBACK TakeUnownedVisible(HWND hwnd, LPARAM param) {
    if (!IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER))
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

// The visible window of that thread a click on its taskbar button would bring up.
HWND ShownWindowOf(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, &TakeUnownedVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

std::wstring FullPath(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return full;
}

bool HandToRunningInstance(const std::wstring& path) {
    HWND other = FindWindowW(kClassName, nullptr);
    if (!other)
        return false;
    // This copy was just started by the user, so it may bring the other forward;
    // the other, in the background, could not.
    const DWORD thread = GetWindowThreadProcessId(other, nullptr);
    if (HWND shown = ShownWindowOf(thread)) {
        if (IsIconic(shown))
            ShowWindow(shown, SW_RESTORE);
        SetForegroundWindow(GetLastActivePopup(shown));
    }
    COPYDATASTRUCT data = {};
    data.dwData = kHandOverTag;
    data.cbData = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(path.c_str());
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(other, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, kAnswerWithin, &answer) != 0 &&
           answer == TRUE;
}

HandOverWindow::HandOverWindow(HINSTANCE instance, std::function<void(std::string)> receive)
    : receive_(std::move(receive)),
      // Findable, so that a second copy of the program finds it by its class.
      hwnd_(CreateHiddenWindow(instance, kClassName, &HandOverWindow::WindowProc, this,
                               Findable::Yes)) {}

HandOverWindow::~HandOverWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

LRESULT CALLBACK HandOverWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        auto* self = HiddenWindowOwner<HandOverWindow>(hwnd);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!self || !data || data->dwData != kHandOverTag || data->cbData < sizeof(wchar_t) ||
            data->cbData % sizeof(wchar_t) != 0)
            return FALSE;
        const auto* text = static_cast<const wchar_t*>(data->lpData);
        std::wstring path(text, data->cbData / sizeof(wchar_t));
        path.resize(path.find(L'\0') == std::wstring::npos ? path.size() : path.find(L'\0'));
        if (path.empty())
            return FALSE;
        // The sender waits for this answer: the receiver only queues the file.
        try {
            self->receive_(Narrow(path));
        } catch (...) {
            return FALSE;
        }
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace sys::win32
