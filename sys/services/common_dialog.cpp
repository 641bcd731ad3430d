#include "sys/services/common_dialog.h"

namespace sys {
namespace {

// The start of the next dialog's file buffer: the name the previous dialog
// left before the buffer's first code 0, with that code 0. The rest of the
// previous buffer is spent, so the buffer grows no further than one name.
std::u16string CarriedOver(const std::u16string& previous) {
    const std::size_t end = previous.find(u'\0');
    const std::u16string_view name = std::u16string_view(previous).substr(
        0, end == std::u16string::npos ? previous.size() : end);
    if (name.find_first_not_of(u' ') == std::u16string_view::npos || name.size() > kMaxCarriedName)
        return {}; // no name: the next dialog starts blank, as the first does
    return std::u16string(name) + u'\0';
}

// Keeps the dialog's request to one dialog at a time, whatever the caller does.
class OpenFlag {
  public:
    explicit OpenFlag(bool& open) : open_(open) { open_ = true; }
    ~OpenFlag() { open_ = false; }
    OpenFlag(const OpenFlag&) = delete;
    OpenFlag& operator=(const OpenFlag&) = delete;

  private:
    bool& open_;
};

} // namespace

OpenFileResult CommonDialog::ShowOpenDialog(base::NativeWindow owner, std::int16_t CenterOnOwner) {
    if (open_)
        return ReadOpenFileResult(false, {}, {}, 0);
    const OpenFlag open(open_);
    OpenFileName& request = OpenFileRequest;
    ownerWindow_ = owner;
    request.hwndOwner = owner;
    request.lpstrFileTitle.assign(kTitleBufferLength, u' ');
    request.nMaxFileTitle = static_cast<std::uint32_t>(request.lpstrFileTitle.size());

    // The text before the first code 0 is the name the new dialog starts with.
    request.lpstrFile = CarriedOver(request.lpstrFile);
    request.lpstrFile.append(kFileBufferGrowth - 1, u' ');
    request.lpstrFile.push_back(u'\0');
    request.nMaxFile = static_cast<std::uint32_t>(request.lpstrFile.size());
    request.Flags = kOpenDialogFlags;

    // The dialog does not exist yet: the hook catches it as it is activated.
    const CbtHookProc proc =
        CenterOnOwner == -1 ? CbtHookProc::CenterOnOwner : CbtHookProc::CenterOnScreen;
    hookHandle_ = ops_.setCbtHook(owner, proc, *this);

    const bool chosen = ops_.runOpenDialog(request);
    return ReadOpenFileResult(chosen, request.lpstrFile, request.lpstrFileTitle,
                              request.nFileOffset);
}

std::intptr_t CommonDialog::CenterOnOwnerProc(int code, std::uintptr_t wParam, std::intptr_t) {
    if (code != kHcbtActivate)
        return 0;
    const base::NativeWindow dialog = wParam;
    const base::PixelRect owner = ops_.windowRect(ownerWindow_);
    const base::PixelRect box = ops_.windowRect(dialog);
    moveAndUnhook(dialog, CenterOver(owner, box));
    return 0;
}

std::intptr_t CommonDialog::CenterOnScreenProc(int code, std::uintptr_t wParam, std::intptr_t) {
    if (code != kHcbtActivate)
        return 0;
    const base::NativeWindow dialog = wParam;
    const base::PixelRect box = ops_.windowRect(dialog);
    moveAndUnhook(dialog, CenterOnScreen(ops_.screen(), box));
    return 0;
}

void CommonDialog::moveAndUnhook(base::NativeWindow dialog, base::PixelPoint at) {
    ops_.moveWindowTo(dialog, at.x, at.y);
    // Removed in the very notification that used it, so one window is moved.
    ops_.unhook(hookHandle_);
}

} // namespace sys
