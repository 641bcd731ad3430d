#include "sys/win32/win32_backend.h"

#include "sys/forms/errors.h"
#include "sys/forms/events.h"
#include "sys/win32/accessible_object.h"
#include "sys/win32/background_work.h"
#include "sys/win32/dropped_files.h"
#include "sys/win32/gdi_handles.h"
#include "sys/win32/key_input.h"
#include "sys/win32/ole_picture.h"
#include "sys/win32/screen_dpi.h"
#include "sys/win32/skin_picture.h"
#include "sys/win32/wide.h"

#include <windowsx.h>

namespace sys::win32 {

using namespace forms;

namespace {

constexpr wchar_t kClassName[] = L"VelmoraForm";
// Windows 8.1 and later: the window's screen changed DPI, or the window moved
// to a screen of another DPI.
constexpr UINT kDpiChanged = 0x02E0;
constexpr int kIconResource = 1;
constexpr int kHandCursorResource = 1;

MouseButtons ButtonsHeld(WPARAM wParam) {
    MouseButtons buttons = MouseButtons::None;
    if (wParam & MK_LBUTTON)
        buttons |= MouseButtons::Left;
    if (wParam & MK_RBUTTON)
        buttons |= MouseButtons::Right;
    if (wParam & MK_MBUTTON)
        buttons |= MouseButtons::Middle;
    return buttons;
}

base::PixelPoint PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

} // namespace

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance), tasks_(instance) {
    arrow_ = LoadCursorW(nullptr, IDC_ARROW);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Win32Backend::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = nullptr; // WM_SETCURSOR decides
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

Win32Backend::~Win32Backend() {
    windows_.forEach([](WindowId, WindowData& window) { DestroyWindow(window.hwnd); });
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
}

HWND Win32Backend::hwndOf(WindowId id) const {
    const WindowData* window = windows_.find(id);
    return window ? window->hwnd : nullptr;
}

DeviceScale Win32Backend::scaleOf(WindowId id) const {
    const WindowData* window = windows_.find(id);
    return window ? window->device.scale() : DeviceScale();
}

WindowId Win32Backend::createWindow(const WindowSpec& spec, WindowSink& sink) {
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    if (spec.frame == FrameKind::FixedToolWindow) {
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        exStyle |= WS_EX_TOOLWINDOW;
    } else {
        // WS_SYSMENU gives a frameless window the taskbar's Close and Alt+F4.
        style |= WS_POPUP | WS_SYSMENU;
        if (!spec.showInTaskbar)
            exStyle |= WS_EX_TOOLWINDOW;
    }
    if (spec.showInTaskbar)
        exStyle |= WS_EX_APPWINDOW;
    if (spec.acceptsFiles)
        exStyle |= WS_EX_ACCEPTFILES;

    const DeviceScale scale = DeviceScale::ForDpi(SystemDpi());
    const base::PixelSize client = scale.toDevice(spec.clientSize);
    RECT outer = {0, 0, client.width, client.height};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const std::optional<base::PixelPoint> at =
        spec.position ? std::optional(scale.toDevice(*spec.position)) : std::nullopt;
    const int x = at ? at->x : CW_USEDEFAULT;
    const int y = at ? at->y : CW_USEDEFAULT;

    auto made = std::make_unique<WindowData>(WindowData{this, 0, DeviceSink(sink, scale)});
    WindowData* data = made.get();
    const WindowId id = windows_.add(std::move(made));
    data->id = id;
    const std::wstring caption = Wide(spec.caption);
    HWND hwnd =
        CreateWindowExW(exStyle, kClassName, caption.c_str(), style, x, y, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance_, data);
    if (!hwnd) {
        windows_.destroyed(id);
        throw WindowNotCreated(spec.caption);
    }
    data->hwnd = hwnd;
    data->iconPending = spec.hasIcon;
    return id;
}

void Win32Backend::destroyWindow(WindowId id) {
    WindowData* window = windows_.find(id);
    if (!window)
        return;
    DestroyWindow(window->hwnd);
    // Now, or when the message whose handler unloaded the window returns.
    windows_.destroyed(id);
}

namespace {

base::PixelRect DeviceOuter(HWND hwnd) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return {r.left, r.top, r.right, r.bottom};
}

base::PixelSize DeviceClient(HWND hwnd) {
    RECT r = {};
    GetClientRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

base::PixelRect Win32Backend::outerRect(WindowId id) {
    HWND hwnd = hwndOf(id);
    return scaleOf(id).outerToLogical(DeviceOuter(hwnd), DeviceClient(hwnd));
}

base::PixelSize Win32Backend::clientSize(WindowId id) {
    return scaleOf(id).clientToLogical(DeviceClient(hwndOf(id)));
}

void Win32Backend::moveWindow(WindowId id, base::PixelPoint logical) {
    const base::PixelPoint at = scaleOf(id).toDevice(logical);
    SetWindowPos(hwndOf(id), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::resizeWindow(WindowId id, base::PixelSize logical) {
    HWND hwnd = hwndOf(id);
    const base::PixelSize size =
        scaleOf(id).outerSizeToDevice(logical, DeviceOuter(hwnd), DeviceClient(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::setOwner(WindowId id, std::optional<WindowId> owner) {
    SetWindowLongPtrW(hwndOf(id), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(owner ? hwndOf(*owner) : nullptr));
}

void Win32Backend::showWindow(WindowId id) {
    HWND hwnd = hwndOf(id);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
}

void Win32Backend::hideWindow(WindowId id) {
    ShowWindow(hwndOf(id), SW_HIDE);
}

void Win32Backend::minimiseWindow(WindowId id) {
    ShowWindow(hwndOf(id), SW_MINIMIZE);
}

void Win32Backend::restoreWindow(WindowId id) {
    ShowWindow(hwndOf(id), SW_RESTORE);
}

// Built from our resource when the pointer first rests on something to click,
// not at the start: the first paint does not need it.
HCURSOR Win32Backend::handCursor() {
    if (!hand_)
        hand_ = LoadCursorW(instance_, MAKEINTRESOURCEW(kHandCursorResource));
    if (!hand_)
        hand_ = LoadCursorW(nullptr, IDC_HAND);
    return hand_;
}

void Win32Backend::enableWindow(WindowId id, bool enabled) {
    EnableWindow(hwndOf(id), enabled);
}

void Win32Backend::activateWindow(WindowId id) {
    // SetActiveWindow does nothing while another program is in front, which
    // is what the runtime wants: no window of ours steals the focus.
    SetActiveWindow(hwndOf(id));
}

void Win32Backend::invalidate(WindowId id, base::PixelRect logical) {
    const base::PixelRect rect = scaleOf(id).toDevice(logical);
    const RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    InvalidateRect(hwndOf(id), &r, FALSE);
}

void Win32Backend::setCapture(WindowId id) {
    SetCapture(hwndOf(id));
}

void Win32Backend::releaseCapture() {
    ReleaseCapture();
}

base::NativeWindow Win32Backend::nativeHandle(WindowId id) {
    return reinterpret_cast<base::NativeWindow>(hwndOf(id));
}

void Win32Backend::focusChanged(WindowId id, int item) {
    NotifyFocus(hwndOf(id), item);
}

// The typed box's numbers are the system's flags and answers.
static_assert(static_cast<UINT>(Buttons::Ok) == MB_OK &&
              static_cast<UINT>(Buttons::OkCancel) == MB_OKCANCEL &&
              static_cast<UINT>(Buttons::AbortRetryIgnore) == MB_ABORTRETRYIGNORE &&
              static_cast<UINT>(Buttons::YesNoCancel) == MB_YESNOCANCEL &&
              static_cast<UINT>(Buttons::YesNo) == MB_YESNO &&
              static_cast<UINT>(Buttons::RetryCancel) == MB_RETRYCANCEL);
static_assert(static_cast<UINT>(Icon::Stop) == MB_ICONSTOP &&
              static_cast<UINT>(Icon::Question) == MB_ICONQUESTION &&
              static_cast<UINT>(Icon::Exclamation) == MB_ICONEXCLAMATION &&
              static_cast<UINT>(Icon::Information) == MB_ICONINFORMATION);
static_assert(static_cast<UINT>(DefaultButton::First) == MB_DEFBUTTON1 &&
              static_cast<UINT>(DefaultButton::Second) == MB_DEFBUTTON2 &&
              static_cast<UINT>(DefaultButton::Third) == MB_DEFBUTTON3);
static_assert(static_cast<int>(Answer::Ok) == IDOK &&
              static_cast<int>(Answer::Cancel) == IDCANCEL &&
              static_cast<int>(Answer::Abort) == IDABORT &&
              static_cast<int>(Answer::Retry) == IDRETRY &&
              static_cast<int>(Answer::Ignore) == IDIGNORE &&
              static_cast<int>(Answer::Yes) == IDYES && static_cast<int>(Answer::No) == IDNO);

Answer Win32Backend::messageBox(std::optional<WindowId> owner, const MessageBoxRequest& box) {
    const std::wstring text = Wide(box.prompt);
    const std::wstring caption = Wide(box.title);
    HWND hwnd = owner ? hwndOf(*owner) : nullptr;
    const UINT flags = static_cast<UINT>(box.style.buttons) | static_cast<UINT>(box.style.icon) |
                       static_cast<UINT>(box.style.defaultButton) | (hwnd ? 0 : MB_TASKMODAL);
    const int answer = MessageBoxW(hwnd, text.c_str(), caption.c_str(), flags);
    // Zero when the system could not show it: as if dismissed.
    return answer == 0 ? Answer::Cancel : static_cast<Answer>(answer);
}

void Win32Backend::runLoop(const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        // Once nothing is waiting, what the windows painted is on the screen
        // (Wine hands it to X as the queue runs dry): the icons they were
        // promised come now, before the loop sleeps.
        if (!iconsToGive_.empty() && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            for (HWND hwnd : std::exchange(iconsToGive_, {}))
                if (IsWindow(hwnd))
                    giveIcon(hwnd);
            continue;
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam)); // for the loops around this one
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::pumpEvents() {
    MSG msg;
    // Bounded, so that a window that keeps posting cannot hold the caller.
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::runInBackground(const std::function<void()>& work, std::string_view holdReason) {
    if (!wait_)
        wait_ = LoadCursorW(nullptr, IDC_WAIT);
    working_ = true;
    sessionEndHold_.hold(holdReason);
    refreshCursor();
    RunOffThisThread(work);
    sessionEndHold_.release();
    working_ = false;
    refreshCursor();
}

void Win32Backend::refreshCursor() {
    POINT p;
    if (!GetCursorPos(&p))
        return;
    HWND hwnd = WindowFromPoint(p);
    DWORD process = 0;
    if (!hwnd || !GetWindowThreadProcessId(hwnd, &process) || process != GetCurrentProcessId())
        return;
    const LRESULT hit = SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

PictureRef Win32Backend::decodePicture(const image::ShowablePicture& picture) {
    return DecodeUserPicture(picture);
}

PictureRef Win32Backend::skinPicture(std::string_view name) {
    if (auto it = skin_.find(name); it != skin_.end())
        return it->second;
    PictureRef picture = LoadSkinPicture(name);
    skin_.emplace(std::string(name), picture);
    return picture;
}

// The program works in logical pixels at every DPI (the device scale makes
// them the screen's), so a twip is always a fifteenth of one, and every
// design means what it was drawn to mean.
constexpr float kTwipsPerPixel = 15;

// Without the screen's size, each of which costs Wine a look at its display
// devices.
base::ScreenMetrics Win32Backend::twipsPerPixel() {
    return {0, 0, kTwipsPerPixel, kTwipsPerPixel};
}

base::ScreenMetrics Win32Backend::screen() {
    const base::PixelSize screen =
        DeviceScale::ForDpi(SystemDpi())
            .clientToLogical({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return {static_cast<float>(screen.width) * kTwipsPerPixel,
            static_cast<float>(screen.height) * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel};
}

LRESULT CALLBACK Win32Backend::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_GETMINMAXINFO: {
        // A window may be larger than the screen, or narrower than a caption
        // bar's usual minimum: the viewer takes the size of any picture. The
        // first of these comes before WM_NCCREATE, while the window is being
        // given the size it was created with.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxTrackSize = {0x7FFF, 0x7FFF};
        info->ptMinTrackSize = {1, 1};
        return 0;
    }
    case WM_NCDESTROY:
        ForgetAccessible(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        break;
    }
    auto* data = reinterpret_cast<WindowData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!data)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Nothing may cross a window procedure: the runtime catches what handlers
    // throw, and this catches what the runtime itself might.
    try {
        return data->backend->windows_.dispatch(data->id, [&](WindowData& window) {
            return window.backend->handle(hwnd, window, msg, wParam, lParam);
        });
    } catch (...) {
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT Win32Backend::handle(HWND hwnd, WindowData& data, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowSink& sink = data.device;
    switch (msg) {
    case WM_PAINT:
        paint(hwnd, data);
        giveIconAfterFirstPaint(hwnd, data);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything, from a back buffer
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const MouseButtons button = msg == WM_LBUTTONDOWN   ? MouseButtons::Left
                                    : msg == WM_RBUTTONDOWN ? MouseButtons::Right
                                                            : MouseButtons::Middle;
        sink.onMouseDown(button, MouseShiftKeys(wParam), PointOf(lParam));
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const MouseButtons button = msg == WM_LBUTTONUP   ? MouseButtons::Left
                                    : msg == WM_RBUTTONUP ? MouseButtons::Right
                                                          : MouseButtons::Middle;
        sink.onMouseUp(button, MouseShiftKeys(wParam), PointOf(lParam));
        return 0;
    }
    case WM_MOUSEMOVE:
        sink.onMouseMove(ButtonsHeld(wParam), MouseShiftKeys(wParam), PointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            sink.onCaptureLost();
        return 0;
    case WM_SETCURSOR:
        // Over every part of every window of ours, disabled as they are then.
        if (working_) {
            SetCursor(wait_);
            return TRUE;
        }
        if (LOWORD(lParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd, &p);
            SetCursor(sink.cursorAt({p.x, p.y}) == Cursor::Hand ? handCursor() : arrow_);
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            sink.onActivated();
        break;
    case WM_CLOSE:
        sink.onCloseRequest();
        return 0;
    case WM_QUERYENDSESSION:
        // The work ends on its own, whole; the end of the session waits for it.
        if (sessionEndHold_.holding())
            return sessionEndHold_.refuse(hwnd);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (KeyDown(sink, wParam))
            return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (KeyUpOfUsedKey(wParam))
            return 0;
        break;
    case WM_DROPFILES:
        sink.onFilesDropped(DroppedFiles(reinterpret_cast<HDROP>(wParam)));
        return 0;
    case WM_GETOBJECT:
        if (const auto answer = AnswerGetObject(hwnd, sink, wParam, lParam))
            return *answer;
        break;
    case kAccessibleDoDefault:
        if (IsWindowEnabled(hwnd))
            sink.accessibleDoDefault(static_cast<int>(wParam));
        return 0;
    case WM_MOVE:
        if (!IsIconic(hwnd)) {
            RECT r;
            GetWindowRect(hwnd, &r);
            sink.onMovedBySystem({r.left, r.top});
        }
        return 0;
    case kDpiChanged:
        rescale(hwnd, DeviceScale::ForDpi(LOWORD(wParam)), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            sink.onMinimisedChanged(true);
        else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            sink.onMinimisedChanged(false);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The icon only marks the window's taskbar button, and handing it to the
// system is slow under Wine (it converts each image for X): it comes after
// the window's first paint instead of delaying it. Not in the paint's own
// turn: what a window painted reaches the screen once the program's queue
// runs dry, so the event loop gives it then (see runLoop).
void Win32Backend::giveIconAfterFirstPaint(HWND hwnd, WindowData& data) {
    if (!data.iconPending)
        return;
    data.iconPending = false;
    iconsToGive_.push_back(hwnd);
}

void Win32Backend::giveIcon(HWND hwnd) {
    if (!bigIcon_ && !smallIcon_) {
        const auto load = [this](int width, int height) {
            return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kIconResource),
                                                 IMAGE_ICON, width, height, 0));
        };
        bigIcon_ = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        smallIcon_ = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    }
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

// The window went to a screen of another DPI: it takes the place the system
// suggests, and its client area the new factor times its logical size (the
// system's suggestion would enlarge it in proportion to the DPI instead).
void Win32Backend::rescale(HWND hwnd, DeviceScale scale, const RECT* suggested) {
    auto* data = reinterpret_cast<WindowData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!data || !suggested)
        return;
    const base::PixelSize logical = data->device.scale().clientToLogical(DeviceClient(hwnd));
    data->device.setScale(scale);
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    const base::PixelRect outer = DeviceOuter(hwnd);
    const base::PixelSize client = DeviceClient(hwnd);
    const base::PixelSize wanted = scale.toDevice(logical);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.width() - client.width + wanted.width,
                 outer.height() - client.height + wanted.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Backend::paint(HWND hwnd, WindowData& data) {
    WindowSink& sink = data.device;
    const PaintSession session(hwnd);
    const RECT& dirty = session.dirty();
    const int width = dirty.right - dirty.left;
    const int height = dirty.bottom - dirty.top;
    if (width <= 0 || height <= 0)
        return;
    // A window's first paint has nothing on the screen to flicker from, and
    // its back buffer would be fresh memory the size of the window, which the
    // system hands over page by page: it is drawn straight to the window.
    if (!data.painted) {
        data.painted = true;
        GdiCanvas canvas(session.dc(), fonts_);
        sink.onPaint(canvas, {dirty.left, dirty.top, dirty.right, dirty.bottom});
        return;
    }
    // Paint into a back buffer the size of the dirty area, then copy it once,
    // so that nothing flickers while controls paint over each other.
    const MemoryDc buffer(session.dc());
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(session.dc(), width, height));
    if (!buffer.get() || !bitmap)
        return;
    const Selection selected(buffer.get(), bitmap.get());
    SetViewportOrgEx(buffer.get(), -dirty.left, -dirty.top, nullptr);
    GdiCanvas canvas(buffer.get(), fonts_);
    sink.onPaint(canvas, {dirty.left, dirty.top, dirty.right, dirty.bottom});
    SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
    BitBlt(session.dc(), dirty.left, dirty.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

} // namespace sys::win32
