/*
 * Plays the open-file dialog from a script. The builders turn paths into the buffer texts a dialog
 * would leave, and runOpenDialog records the request, lets the test act, notifies the newest hook
 * and then writes the answer into the request. Hooks installed through setCbtHook call back into
 * their CommonDialog, which may move windows through the same object.
 */
#include "sys/testing/fake_dialog.h"

#include "sys/services/text.h"

#include <algorithm>

namespace sys::testing {
namespace {

constexpr int kHcbtCreateWnd = 3;

// Writes text over the start of buffer, as far as the buffer reaches.
void WriteAtStart(std::u16string& buffer, const std::u16string& text) {
    std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
}

} // namespace

// The offset counts UTF-16 units, not bytes. For C:\a\b.gif the last backslash is at 4, so the
// offset is 5 and the title b.gif; without a backslash the whole path is the title.
DialogAnswer ChooseOne(std::string_view path) {
    const std::u16string wide = Utf8ToUtf16(path);
    const std::size_t slash = wide.rfind(u'\\');
    const std::size_t offset = slash == std::u16string::npos ? 0 : slash + 1;
    return {.chosen = true,
            .file = wide + u'\0',
            .title = wide.substr(offset) + u'\0',
            .fileOffset = static_cast<std::uint16_t>(offset)};
}

// C:\a with x.gif and y.gif gives "C:\a", 0, "x.gif", 0, "y.gif", 0, 0. The title stays empty, so
// the title buffer is left untouched.
DialogAnswer ChooseSeveral(std::string_view directory, const std::vector<std::string>& names) {
    std::u16string file = Utf8ToUtf16(directory) + u'\0';
    for (const std::string& name : names)
        file += Utf8ToUtf16(name) + u'\0';
    file += u'\0';
    return {.chosen = true, .file = file};
}

DialogAnswer Cancel() {
    return {};
}

std::intptr_t FakeDialogOps::notify(int code, std::uintptr_t wParam, std::intptr_t lParam) {
    if (hooks.empty())
        return 0;
    // Copied, not referenced: a callback that calls unhook erases the entry from hooks while it is
    // still running.
    const Hook hook = hooks.back();
    return hook.proc == CbtHookProc::CenterOnOwner
               ? hook.dialog->CenterOnOwnerProc(code, wParam, lParam)
               : hook.dialog->CenterOnScreenProc(code, wParam, lParam);
}

bool FakeDialogOps::runOpenDialog(OpenFileName& request) {
    shown.push_back(request);
    if (whileOpen)
        whileOpen();
    DialogAnswer answer = Cancel();
    // Taken only after whileOpen has run, so that callback can still queue the answer for this
    // very dialog.
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    if (answer.activated) {
        notify(kHcbtCreateWnd, dialogWindow);
        notify(kHcbtActivate, dialogWindow);
    }
    // A choice that does not fit the buffer fails, as the system's dialog does.
    if (!answer.chosen || answer.file.size() > request.lpstrFile.size())
        return false;
    // Only a choice that fits gets this far, so a cancelled or failed dialog leaves the request as
    // it came.
    WriteAtStart(request.lpstrFile, answer.file);
    WriteAtStart(request.lpstrFileTitle, answer.title);
    request.nFileOffset = answer.fileOffset;
    request.nFilterIndex = 1;
    return true;
}

HookHandle FakeDialogOps::setCbtHook(base::NativeWindow owner, CbtHookProc proc,
                                     CommonDialog& dialog) {
    const HookHandle handle = nextHook_++;
    hooks.push_back({handle, owner, proc, &dialog});
    return handle;
}

void FakeDialogOps::unhook(HookHandle hook) {
    unhooked.push_back(hook);
    // An unknown handle removes nothing, yet it is still recorded above.
    std::erase_if(hooks, [&](const Hook& h) { return h.handle == hook; });
}

base::PixelRect FakeDialogOps::windowRect(base::NativeWindow window) {
    const auto found = windows.find(window);
    return found == windows.end() ? base::PixelRect{} : found->second;
}

void FakeDialogOps::moveWindowTo(base::NativeWindow window, std::int32_t x, std::int32_t y) {
    moves.push_back({window, x, y});
    // Keeps the size: {10, 10, 110, 60} moved to 0, 5 becomes {0, 5, 100, 55}. A window without a
    // rectangle gains none, though its move is recorded.
    if (const auto found = windows.find(window); found != windows.end()) {
        base::PixelRect& r = found->second;
        r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    }
}

} // namespace sys::testing
