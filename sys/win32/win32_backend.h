// The forms runtime on Win32: real top-level windows, all of a window's
// controls painted double-buffered in WM_PAINT, the hand cursor in
// WM_SETCURSOR, message boxes, the message loop, the skin's bitmaps and the
// OLE picture loader for the user's pictures.
// It only translates: what a message means is for the runtime to decide.
// The runtime measures in logical pixels; each window maps them to the
// device pixels of its screen by that screen's whole factor (DeviceScale).
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/device_sink.h"
#include "sys/forms/window_records.h"
#include "sys/win32/gdi_canvas.h"
#include "sys/win32/posted_tasks.h"
#include "sys/win32/session_end_hold.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sys::win32 {

class Win32Backend : public forms::Backend {
  public:
    explicit Win32Backend(HINSTANCE instance);
    ~Win32Backend() override;

    forms::WindowId createWindow(const forms::WindowSpec& spec, forms::WindowSink& sink) override;
    void destroyWindow(forms::WindowId id) override;
    base::PixelRect outerRect(forms::WindowId id) override;
    base::PixelSize clientSize(forms::WindowId id) override;
    void moveWindow(forms::WindowId id, base::PixelPoint outerTopLeft) override;
    void resizeWindow(forms::WindowId id, base::PixelSize outerSize) override;
    void setOwner(forms::WindowId id, std::optional<forms::WindowId> owner) override;
    void showWindow(forms::WindowId id) override;
    void hideWindow(forms::WindowId id) override;
    void minimiseWindow(forms::WindowId id) override;
    void restoreWindow(forms::WindowId id) override;
    void enableWindow(forms::WindowId id, bool enabled) override;
    void activateWindow(forms::WindowId id) override;
    void invalidate(forms::WindowId id, base::PixelRect rect) override;
    void setCapture(forms::WindowId id) override;
    void releaseCapture() override;
    base::NativeWindow nativeHandle(forms::WindowId id) override;
    void focusChanged(forms::WindowId id, int item) override;
    void post(std::function<void()> task) override { tasks_.post(std::move(task)); }
    forms::Answer messageBox(std::optional<forms::WindowId> owner,
                             const forms::MessageBoxRequest& box) override;
    void runLoop(const std::function<bool()>& done) override;
    void pumpEvents() override;
    void runInBackground(const std::function<void()>& work, std::string_view holdReason) override;
    forms::PictureRef decodePicture(const image::ShowablePicture& picture) override;
    forms::PictureRef skinPicture(std::string_view name) override;
    base::ScreenMetrics screen() override;
    base::ScreenMetrics twipsPerPixel() override;

  private:
    struct WindowData;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND hwnd, WindowData& data, UINT msg, WPARAM wParam, LPARAM lParam);
    void paint(HWND hwnd, WindowData& data);
    void giveIconAfterFirstPaint(HWND hwnd, WindowData& data);
    void giveIcon(HWND hwnd);
    // Has the window under the pointer, if it is ours, choose its cursor now
    // rather than at the pointer's next move.
    void refreshCursor();
    void rescale(HWND hwnd, forms::DeviceScale scale, const RECT* suggested);
    HWND hwndOf(forms::WindowId id) const;
    HCURSOR handCursor();
    forms::DeviceScale scaleOf(forms::WindowId id) const;

    // What a window's procedure finds through its user data: the backend and
    // the runtime's window, seen in device pixels. Kept in windows_, which
    // holds it until the outermost message to the window has returned.
    struct WindowData {
        Win32Backend* backend;
        forms::WindowId id;
        forms::DeviceSink device;
        HWND hwnd = nullptr;
        bool iconPending = false; // given after the first paint
        bool painted = false;     // the first paint goes straight to the window
    };

    HINSTANCE instance_;
    HCURSOR hand_ = nullptr; // loaded when first shown
    HCURSOR arrow_;
    HCURSOR wait_ = nullptr;        // loaded by the first background work
    std::vector<HWND> iconsToGive_; // painted once, awaiting their icons
    bool working_ = false;
    SessionEndHold sessionEndHold_; // while working
    HICON bigIcon_ = nullptr;       // loaded with the first window that shows an icon
    HICON smallIcon_ = nullptr;
    FontCache fonts_;
    forms::WindowRecords<WindowData> windows_;
    std::map<std::string, forms::PictureRef, std::less<>> skin_; // decoded once per process
    PostedTasks tasks_;
};

} // namespace sys::win32
