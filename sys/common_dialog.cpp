#include "sys/common_dialog.h"

namespace sys {

OpenFileResult CommonDialog::ShowOpenDialog(NativeWindow owner, std::int16_t CenterOnOwner) {
    OpenFileName& request = OpenFileRequest;
    ownerWindow_ = owner;
    request.hwndOwner = owner;
    request.lpstrFileTitle.assign(kTitleBufferLength, u' ');
    request.nMaxFileTitle = static_cast<std::uint32_t>(request.lpstrFileTitle.size());

    // The whole buffer the previous dialog returned stays at the start: its
    // text before the first code 0 is the name the new dialog starts with.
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
    const NativeWindow dialog = wParam;
    const forms::PixelRect owner = ops_.windowRect(ownerWindow_);
    const forms::PixelRect box = ops_.windowRect(dialog);
    moveAndUnhook(dialog, CenterOver(owner, box));
    return 0;
}

std::intptr_t CommonDialog::CenterOnScreenProc(int code, std::uintptr_t wParam, std::intptr_t) {
    if (code != kHcbtActivate)
        return 0;
    const NativeWindow dialog = wParam;
    const forms::PixelRect box = ops_.windowRect(dialog);
    moveAndUnhook(dialog, CenterOnScreen(ops_.screen(), box));
    return 0;
}

void CommonDialog::moveAndUnhook(NativeWindow dialog, forms::PixelPoint at) {
    ops_.moveWindowTo(dialog, at.x, at.y);
    // Removed in the very notification that used it, so one window is moved.
    ops_.unhook(hookHandle_);
}

} // namespace sys
