#include "sys/win32/single_instance.h"

#include "sys/win32/hidden_window.h"
#include "sys/win32/wide.h"

#include <utility>

namespace sys::win32 {

namespace {

// A message-only window: another copy finds it among those (Windows 2000
// on), and, unlike a hidden top-level window, it costs Wine no X window
// before the first paint.
constexpr wchar_t kClassName[] = L"VelmoraRecibeArchivos";
// Per session, like the windows the files are handed to.
constexpr wchar_t kClaimName[] = L"Local\\VelmoraUnaSolaCopia";
constexpr wchar_t kReadyName[] = L"Local\\VelmoraRecibeArchivos";
// Marks a hand-over, so that no other WM_COPYDATA is taken for one.
constexpr ULONG_PTR kHandOverTag = 0x56454C31; // "VEL1"
// How long a send waits for a copy that does not answer before trying again.
constexpr UINT kAnswerWithin = 5000; // milliseconds
// The claimer is between its claim and its window, or on its way out: the
// next state comes within moments.
constexpr DWORD kSettleFor = 50; // milliseconds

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

bool Taken(DWORD waited, DWORD index) {
    return waited == WAIT_OBJECT_0 + index || waited == WAIT_ABANDONED_0 + index;
}

// The paths, each ended by a code 0.
std::wstring Packed(const std::vector<std::wstring>& paths) {
    std::wstring packed;
    for (const std::wstring& path : paths)
        packed += path + L'\0';
    return packed;
}

std::vector<std::string> Unpacked(const wchar_t* text, std::size_t length) {
    std::vector<std::string> paths;
    std::wstring path;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != L'\0') {
            path += text[i];
            continue;
        }
        if (!path.empty())
            paths.push_back(Narrow(path));
        path.clear();
    }
    if (!path.empty())
        paths.push_back(Narrow(path));
    return paths;
}

// Hands paths to the copy whose window takes files, bringing it to the front;
// false when there is none or it did not take them.
bool HandOver(const std::vector<std::wstring>& paths) {
    // A copy of an earlier version, still running, made its window top-level.
    HWND other = FindWindowExW(HWND_MESSAGE, nullptr, kClassName, nullptr);
    if (!other)
        other = FindWindowW(kClassName, nullptr);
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
    std::wstring packed = Packed(paths);
    COPYDATASTRUCT data = {};
    data.dwData = kHandOverTag;
    data.cbData = static_cast<DWORD>(packed.size() * sizeof(wchar_t));
    data.lpData = packed.data();
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(other, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, kAnswerWithin, &answer) != 0 &&
           answer == TRUE;
}

} // namespace

SingleInstance::SingleInstance()
    : claim_(CreateMutexW(nullptr, FALSE, kClaimName)),
      ready_(CreateEventW(nullptr, TRUE, FALSE, kReadyName)) {}

SingleInstance::~SingleInstance() {
    stopReceiving();
    if (claimed_)
        ReleaseMutex(claim_);
    if (ready_)
        CloseHandle(ready_);
    if (claim_)
        CloseHandle(claim_);
}

bool SingleInstance::claimOrHandOver(const std::vector<std::wstring>& paths) {
    if (!claim_ || !ready_)
        return true; // the system gave no names: this copy runs on its own
    if (paths.empty()) {
        claimed_ = Taken(WaitForSingleObject(claim_, 0), 0);
    } else {
        // The claim comes first in the list: a copy that ended or died leaves
        // it free (or abandoned), and then this copy takes its place.
        const HANDLE both[] = {claim_, ready_};
        for (;;) {
            const DWORD waited = WaitForMultipleObjects(2, both, FALSE, INFINITE);
            if (Taken(waited, 0)) {
                claimed_ = true;
                break;
            }
            if (waited != WAIT_OBJECT_0 + 1)
                return true; // the wait failed: run rather than lose the files
            if (HandOver(paths))
                return false;
            Sleep(kSettleFor);
        }
    }
    // A copy that died may have left the event set with no window behind it.
    if (claimed_)
        ResetEvent(ready_);
    return true;
}

void SingleInstance::startReceiving(HINSTANCE instance,
                                    std::function<void(std::vector<std::string>)> receive) {
    if (!claimed_ || hwnd_)
        return;
    receive_ = std::move(receive);
    hwnd_ = CreateHiddenWindow(instance, kClassName, &SingleInstance::WindowProc, this,
                               HiddenKind::MessageOnly);
    if (hwnd_)
        SetEvent(ready_);
}

void SingleInstance::stopReceiving() {
    if (!hwnd_)
        return;
    // Waiting copies stop sending before the window goes; they take the
    // claim once it is released.
    ResetEvent(ready_);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    receive_ = nullptr;
}

LRESULT CALLBACK SingleInstance::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        auto* self = HiddenWindowOwner<SingleInstance>(hwnd);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!self || !self->receive_ || !data || data->dwData != kHandOverTag ||
            data->cbData < sizeof(wchar_t) || data->cbData % sizeof(wchar_t) != 0)
            return FALSE;
        std::vector<std::string> paths =
            Unpacked(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
        if (paths.empty())
            return FALSE;
        // The sender waits for this answer: the receiver only queues the files.
        try {
            self->receive_(std::move(paths));
        } catch (...) {
            return FALSE;
        }
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace sys::win32
