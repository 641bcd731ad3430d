// The system's open-file dialog, as one object that lives as long as the
// process. Its request record keeps what the caller wrote (the filter and the
// starting folder) and what the last dialog left (the filter index, and the
// name at the start of its file buffer, which starts the next call's buffer). Each call
// installs a one-shot thread hook that centres the first window activated
// afterwards, over the owner or on the screen, and removes itself in that same
// notification.
#pragma once

#include "base/native_window.h"
#include "base/screen_metrics.h"
#include "sys/services/common_dialog_centring.h"
#include "sys/services/common_dialog_result.h"

#include <cstdint>
#include <string>

namespace sys {

// OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_CREATEPROMPT | OFN_EXPLORER |
// OFN_NODEREFERENCELINKS | OFN_LONGNAMES.
inline constexpr std::uint32_t kOpenDialogFlags =
    0x4 | 0x200 | 0x2000 | 0x80000 | 0x100000 | 0x200000;

// Each call gives the file buffer this many characters after the carried name;
// the title buffer has this length.
inline constexpr std::size_t kFileBufferGrowth = 2048;
inline constexpr std::size_t kTitleBufferLength = 2048;

// The CBT hook code for a window about to be activated (HCBT_ACTIVATE).
inline constexpr int kHcbtActivate = 5;

// The longest name a dialog's buffer carries to the next: the longest path
// Windows takes. Anything longer is dropped, so the buffer stays bounded.
inline constexpr std::size_t kMaxCarriedName = 32767;

// The dialog's request record, in the system's field names. Texts the caller
// writes are UTF-8; the buffers the dialog writes into are UTF-16 code units
// at their full length, code 0s and unwritten spaces included. Counts are in
// characters.
struct OpenFileName {
    base::NativeWindow hwndOwner = 0;
    // (description, pattern) pairs, each text ended by a code 0, the list by one more.
    std::string lpstrFilter;
    std::uint32_t nFilterIndex = 0; // left by the previous dialog
    std::u16string lpstrFile;       // the file buffer
    std::uint32_t nMaxFile = 0;
    std::u16string lpstrFileTitle; // the title buffer: a single chosen file's name
    std::uint32_t nMaxFileTitle = 0;
    std::string lpstrInitialDir; // the starting folder; "" lets the system choose
    std::uint32_t Flags = 0;
    std::uint16_t nFileOffset = 0;    // out: where the name starts in a single returned path
    std::uint16_t nFileExtension = 0; // out: not read
};

class CommonDialog;

enum class CbtHookProc { CenterOnOwner, CenterOnScreen };

using HookHandle = std::uintptr_t;

// The platform calls behind the dialog: the dialog itself, the thread hook,
// and the window rectangle and move that the hook uses.
class DialogOps {
  public:
    virtual ~DialogOps() = default;
    // Shows the dialog for request and returns once the user closed it: true
    // when a file was chosen. The dialog writes into the buffers in place
    // (their lengths unchanged), nFilterIndex, nFileOffset and nFileExtension.
    virtual bool runOpenDialog(OpenFileName& request) = 0;
    // Installs a CBT hook for this thread on the owner's instance that hands
    // every notification to dialog's procedure proc, and nothing further on.
    virtual HookHandle setCbtHook(base::NativeWindow owner, CbtHookProc proc,
                                  CommonDialog& dialog) = 0;
    virtual void unhook(HookHandle hook) = 0;
    // The window's outer rectangle; all zeros when there is no such window.
    virtual base::PixelRect windowRect(base::NativeWindow window) = 0;
    // Moves window to (x, y) in screen pixels; its size, z-order and activation untouched.
    virtual void moveWindowTo(base::NativeWindow window, std::int32_t x, std::int32_t y) = 0;
    // The screen in the pixels that windowRect and moveWindowTo use (the
    // device's, at any DPI): its size divided by twips per pixel.
    virtual base::ScreenMetrics screen() = 0;
};

class CommonDialog {
  public:
    explicit CommonDialog(DialogOps& ops) : ops_(ops) {}
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    // The caller writes lpstrFilter and lpstrInitialDir before each call;
    // ShowOpenDialog sets the rest.
    OpenFileName OpenFileRequest;

    // Shows the dialog owned by owner and returns the choice. CenterOnOwner
    // exactly -1 centres it over owner; any other value, on the screen.
    // While a dialog is up, a second call shows nothing and answers cancelled,
    // leaving the request record to the dialog that has it.
    OpenFileResult ShowOpenDialog(base::NativeWindow owner, std::int16_t CenterOnOwner);

    // The hook procedures: on kHcbtActivate they move the window being
    // activated (wParam) and remove the hook; other codes change nothing.
    // Both always return 0, so the activation goes ahead.
    std::intptr_t CenterOnOwnerProc(int code, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t CenterOnScreenProc(int code, std::uintptr_t wParam, std::intptr_t lParam);

  private:
    void moveAndUnhook(base::NativeWindow dialog, base::PixelPoint at);

    DialogOps& ops_;
    base::NativeWindow ownerWindow_ = 0; // the owner of the latest call, read by the hook
    HookHandle hookHandle_ = 0;          // the latest installed hook, removed by the hook
    bool open_ = false;                  // a dialog is up, writing into OpenFileRequest
};

} // namespace sys
