// A scriptable open-file dialog and thread hook for testing CommonDialog and
// the commands that use it. Each shown dialog takes the next answer in turn;
// as it opens, the newest installed hook sees the dialog window's creation and
// activation, the way the system notifies a CBT hook. Windows have rectangles
// that moves update, and every hook, unhook and move is recorded.
#pragma once

#include "sys/services/common_dialog.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sys::testing {

// The user's doing in one dialog, as the dialog writes it at the start of its
// buffers; the rest of each buffer is left as it was.
struct DialogAnswer {
    bool chosen = false;          // false: cancelled, the buffers untouched
    bool activated = true;        // false: the dialog failed before any window was activated
    std::u16string file;          // written at the start of the file buffer
    std::u16string title;         // written at the start of the title buffer
    std::uint16_t fileOffset = 0; // where the name starts in a single path
};

// One file chosen by its full path: the path and a code 0, the name and a code 0 as title.
DialogAnswer ChooseOne(std::string_view path);
// Several files: the directory, each name, each followed by a code 0, and one more code 0.
DialogAnswer ChooseSeveral(std::string_view directory, const std::vector<std::string>& names);
DialogAnswer Cancel();

class FakeDialogOps final : public DialogOps {
  public:
    struct Hook {
        HookHandle handle = 0;
        base::NativeWindow owner = 0;
        CbtHookProc proc = CbtHookProc::CenterOnOwner;
        CommonDialog* dialog = nullptr;
    };
    struct Move {
        base::NativeWindow window = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    std::deque<DialogAnswer> answers;        // one per dialog; none left: cancelled
    std::vector<OpenFileName> shown;         // each request as its dialog received it
    base::NativeWindow dialogWindow = 0xD1A; // the window each dialog opens as
    std::map<base::NativeWindow, base::PixelRect> windows;
    std::vector<Hook> hooks;          // installed now, oldest first
    std::vector<HookHandle> unhooked; // every unhook call, in order
    std::vector<Move> moves;
    base::ScreenMetrics screenMetrics{15360, 11520, 15, 15}; // 1024 x 768 pixels
    // Called while each dialog is up, before it is answered.
    std::function<void()> whileOpen;

    // Hands a CBT notification to the newest hook only, as the system does
    // when hooks pass nothing on; 0 when no hook is installed.
    std::intptr_t notify(int code, std::uintptr_t wParam, std::intptr_t lParam = 0);

    bool runOpenDialog(OpenFileName& request) override;
    HookHandle setCbtHook(base::NativeWindow owner, CbtHookProc proc,
                          CommonDialog& dialog) override;
    void unhook(HookHandle hook) override;
    base::PixelRect windowRect(base::NativeWindow window) override;
    void moveWindowTo(base::NativeWindow window, std::int32_t x, std::int32_t y) override;
    base::ScreenMetrics screen() override { return screenMetrics; }

  private:
    HookHandle nextHook_ = 0x400;
};

} // namespace sys::testing
