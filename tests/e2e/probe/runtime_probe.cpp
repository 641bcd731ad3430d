// velmora_runtime_probe.exe RESULT client-size WIDTH HEIGHT
//   creates a fixed tool window asking for that client area and writes the
//   client area it got: "WIDTH HEIGHT".
// velmora_runtime_probe.exe RESULT load-picture PATH
//   reads and decodes a user's picture as the view command does and writes
//   "picture WIDTH HEIGHT", or "error" and what went wrong.
// velmora_runtime_probe.exe RESULT thread-pool TASKS
//   runs batches of TASKS tasks on the program's thread pool and writes
//   "pool RAN THREADS CAUGHT": how many tasks ran once each over all
//   batches, on how many threads, and the task whose exception came back.
// The result goes to the file RESULT, in UTF-8, so that a crash shows as a
// missing file.
#include "image/picture_check.h"
#include "sys/forms/errors.h"
#include "sys/services/text.h"
#include "sys/win32/file_system.h"
#include "sys/win32/ole_picture.h"
#include "sys/win32/thread_pool.h"
#include "sys/win32/wide.h"
#include "sys/win32/win32_backend.h"

#include <ole2.h>
#include <shellapi.h>
#include <windows.h>

#include <atomic>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

using namespace sys::forms;

class IdleSink final : public WindowSink {
  public:
    void onPaint(Canvas&, base::PixelRect) override {}
    void onMouseDown(MouseButtons, Shift, base::PixelPoint) override {}
    void onMouseUp(MouseButtons, Shift, base::PixelPoint) override {}
    void onMouseMove(MouseButtons, Shift, base::PixelPoint) override {}
    void onCaptureLost() override {}
    Cursor cursorAt(base::PixelPoint) override { return Cursor::Arrow; }
    void onActivated() override {}
    void onCloseRequest() override {}
    void onMovedBySystem(base::PixelPoint) override {}
    void onMinimisedChanged(bool) override {}
    bool onKeyDown(Key, Shift) override { return false; }
    void onFilesDropped(const std::vector<std::string>&) override {}
    std::vector<AccessibleItem> accessibleItems() override { return {}; }
    int accessibleFocus() override { return -1; }
    int accessibleItemAt(base::PixelPoint) override { return -1; }
    void accessibleDoDefault(int) override {}
    void accessibleTakeFocus(int) override {}
};

std::string ClientSize(int width, int height) {
    sys::win32::Win32Backend backend(GetModuleHandleW(nullptr));
    IdleSink sink;
    WindowSpec spec;
    spec.caption = "Sonda";
    spec.frame = FrameKind::FixedToolWindow;
    spec.showInTaskbar = false;
    spec.clientSize = {width, height};
    const WindowId id = backend.createWindow(spec, sink);
    const base::PixelSize got = backend.clientSize(id);
    backend.destroyWindow(id);
    return std::to_string(got.width) + " " + std::to_string(got.height);
}

std::string LoadPicture(const std::string& path) {
    OleInitialize(nullptr);
    std::string result;
    try {
        const sys::FileBytes bytes =
            sys::win32::ReadFileStart(path, image::kMaxPictureFileBytes + 1);
        const auto examined = image::ExamineToShow(bytes);
        const auto* shown = std::get_if<image::ShowablePicture>(&examined);
        const PictureRef picture = shown ? sys::win32::DecodeUserPicture(*shown) : nullptr;
        result = picture ? "picture " + std::to_string(picture->size().width) + " " +
                               std::to_string(picture->size().height)
                         : "error " + sys::QuotedPath(path) + " no es una imagen.";
    } catch (const sys::FileError& e) {
        result = std::string("error ") + e.what();
    } catch (const FormsError& e) {
        result = std::string("error ") + e.what();
    }
    OleUninitialize();
    return result;
}

} // namespace

// Ten batches, each task counted; then one whose tasks 7 and 3 throw.
std::string ThreadPool(int tasks) {
    const std::unique_ptr<base::Parallel> pool = sys::win32::MakeThreadPool();
    const std::size_t count = static_cast<std::size_t>(tasks);
    std::vector<std::atomic<int>> ran(count);
    std::vector<DWORD> who(count);
    std::set<DWORD> threads;
    for (int batch = 0; batch < 10; ++batch) {
        pool->run(count, [&](std::size_t i) {
            ran[i].fetch_add(1);
            // Long enough that the helpers take some of the tasks.
            volatile unsigned spin = 0;
            for (int k = 0; k < 200000; ++k)
                spin = spin + static_cast<unsigned>(k);
            who[i] = GetCurrentThreadId();
        });
        threads.insert(who.begin(), who.end());
    }
    int once = 0;
    for (const std::atomic<int>& r : ran)
        once += r.load() == 10 ? 1 : 0;
    std::string caught = "none";
    try {
        pool->run(count, [](std::size_t i) {
            if (i == 7 || i == 3)
                throw std::runtime_error(std::to_string(i));
        });
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    return "pool " + std::to_string(once) + " " + std::to_string(threads.size()) + " " + caught;
}

int wmain() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 4)
        return 2;
    const std::wstring resultPath = argv[1];
    const std::wstring command = argv[2];
    std::string result;
    if (command == L"client-size" && argc == 5)
        result = ClientSize(_wtoi(argv[3]), _wtoi(argv[4]));
    else if (command == L"load-picture" && argc == 4)
        result = LoadPicture(sys::win32::Narrow(argv[3]));
    else if (command == L"thread-pool" && argc == 4)
        result = ThreadPool(_wtoi(argv[3]));
    else
        return 2;
    LocalFree(argv);
    std::ofstream(resultPath.c_str(), std::ios::binary) << result << "\n";
    return 0;
}
