// The test backend: the forms runtime in memory, with no operating system.
// Tests inject pointer and button events at client pixels, answer message
// boxes in turn, script the steps a modal loop takes, and read back what was
// shown, opened, invalidated and painted.
// Like the screen, it works in device pixels: with a device factor above 1
// windows, frames, input and painting are the system's pixels, mapped to the
// runtime's logical ones as the Win32 backend maps them.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/device_sink.h"
#include "sys/forms/window_records.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sys::testing {

using base::PixelPoint;
using base::PixelRect;
using base::PixelSize;
using forms::WindowId;

class TestPicture : public forms::Picture {
  public:
    TestPicture(std::string name, base::PixelSize size, std::string bytes = {}, bool opaque = true)
        : name_(std::move(name)), size_(size), bytes_(std::move(bytes)), opaque_(opaque) {}
    base::PixelSize size() const override { return size_; }
    bool opaque() const override { return opaque_; }
    const std::string& name() const { return name_; }
    const std::string& bytes() const { return bytes_; } // decoded from these; empty for the skin's

  private:
    std::string name_;
    base::PixelSize size_;
    std::string bytes_;
    bool opaque_;
};

// One drawing operation, as a canvas received it.
struct DrawOp {
    enum Kind { Fill, Frame, Picture, Line, Text, FocusRect } kind;
    base::PixelRect rect; // fill, frame, text box; picture: where it lands; line: its ends
    base::Colour colour = 0;
    std::string what; // picture name or text
    bool underline = false;
    float points = 0;  // text: the font's size
    int thickness = 0; // focus rectangle
};

class RecordingCanvas : public forms::Canvas {
  public:
    void fillRect(base::PixelRect rect, base::Colour colour) override;
    void frameRect(base::PixelRect rect, base::Colour colour) override;
    void drawPicture(const forms::Picture& picture, base::PixelPoint at,
                     base::PixelRect clip) override;
    void drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) override;
    void drawText(base::PixelRect box, std::string_view text,
                  const forms::TextStyle& style) override;
    void drawFocusRect(base::PixelRect rect, int thickness) override;
    std::vector<DrawOp> ops;
};

struct TestWindow {
    forms::WindowSpec spec;
    forms::DeviceScale scale;
    // The runtime's window, seen in device pixels: the window's data, held
    // as the system holds it (null once the window is destroyed).
    forms::WindowSink* sink = nullptr;
    base::PixelRect outer; // device pixels
    bool visible = false;
    bool enabled = true;
    bool minimised = false;
    bool destroyed = false;
    std::optional<WindowId> owner;
    std::vector<base::PixelRect> invalidated; // since the last paint, device pixels
    int repaints = 0;                         // paints of what was invalidated
    int moves = 0;                            // moves the program asked for
    int resizes = 0;                          // and resizes
    base::PixelSize clientSize() const;
    base::PixelRect frame; // frame thickness on each side, device pixels
};

struct ShownMessageBox {
    std::optional<WindowId> owner;
    std::string prompt;
    std::string title;
    forms::MessageBoxStyle style;
    forms::Answer answer = forms::Answer::Ok;
};

class TestBackend : public forms::Backend {
  public:
    TestBackend();

    // --- Scripting ---
    // Answers of the next message boxes, in turn; without one a box takes its
    // default button.
    void answerNext(forms::Answer answer) { answers_.push_back(answer); }
    // Steps that waiting loops (modal windows, the main loop) take, in turn.
    void whileWaiting(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Steps taken while work runs in the background, before it ends: what
    // the user does meanwhile. Work itself runs on the caller's thread.
    void whileWorking(std::function<void()> step) { workSteps_.push_back(std::move(step)); }
    // Called when a message box shows, before it is answered.
    std::function<void(const ShownMessageBox&)> onMessageBox;

    // The user's pointer and keyboard, at client pixels of a window. Events to
    // a disabled, hidden or destroyed window are dropped, as the system does.
    void move(WindowId id, base::PixelPoint at,
              forms::MouseButtons buttons = forms::MouseButtons::None,
              forms::Shift shift = forms::Shift::None);
    void press(WindowId id, base::PixelPoint at,
               forms::MouseButtons button = forms::MouseButtons::Left,
               forms::Shift shift = forms::Shift::None);
    void release(WindowId id, base::PixelPoint at,
                 forms::MouseButtons button = forms::MouseButtons::Left,
                 forms::Shift shift = forms::Shift::None);
    void click(WindowId id, base::PixelPoint at); // move there, press and release the left button
    // A key pressed: it goes to the active window, when that window is enabled,
    // as the system's keyboard focus does. Returns whether the program used it.
    bool key(forms::Key keyCode, forms::Shift shift = forms::Shift::None);
    // An assistive tool's requests, which a disabled window refuses, as
    // the Win32 backend has it refuse them.
    void accessibleDoDefault(WindowId id, int item);
    void accessibleTakeFocus(WindowId id, int item);
    // Files let go over a window that accepts them.
    void drop(WindowId id, const std::vector<std::string>& paths);
    void activate(WindowId id);
    // The user turns to another program: none of ours is active until a
    // window of ours is activated again.
    void switchToAnotherProgram() { active_.reset(); }
    void requestClose(WindowId id);
    void moveBySystem(WindowId id, base::PixelPoint outerTopLeft);
    // The system asks whether the session may end: the reason the program
    // holds it up with, or none when it lets it end.
    std::optional<std::string> requestSessionEnd() const;

    // --- Inspection ---
    const TestWindow& window(WindowId id) const { return windows_.at(id); }
    // Whether the window's data is still held: until it is destroyed and the
    // outermost message to it has returned.
    bool holdsData(WindowId id) const { return data_.held(id); }
    std::optional<WindowId> findWindow(std::string_view caption) const; // live windows only
    std::optional<WindowId> activeWindow() const { return active_; }
    std::optional<WindowId> captured() const { return capture_; }
    const std::vector<ShownMessageBox>& messageBoxes() const { return boxes_; }
    int pumps() const { return pumps_; }
    // Whether background work runs now, the wait cursor over our windows.
    bool working() const { return working_; }
    int backgroundRuns() const { return backgroundRuns_; }
    // Every focus event raised for assistive technology: window and item.
    struct FocusEvent {
        WindowId window;
        int item;
        bool operator==(const FocusEvent&) const = default;
    };
    const std::vector<FocusEvent>& focusEvents() const { return focusEvents_; }
    // Runs the posted tasks, as the event loop would once it is idle.
    void runPosted();
    size_t postedTasks() const { return posted_.size(); }
    int abandonedLoops() const { return abandonedLoops_; }
    size_t invalidations(WindowId id) const { return windows_.at(id).invalidated.size(); }
    int repaints(WindowId id) const { return windows_.at(id).repaints; }
    // Paints the whole client area of a window and returns what was drawn.
    std::vector<DrawOp> paint(WindowId id);
    // Paints what was invalidated since the last paint, as the system's one
    // paint message would (the bounding rectangle); nothing when nothing was.
    std::vector<DrawOp> paintInvalidated(WindowId id);

    // --- The world around ---
    // Device pixels for each logical pixel, as a screen of high DPI gives;
    // set before windows are made.
    forms::DeviceScale deviceScale;
    base::PixelRect toolWindowFrame{3, 19, 3, 3}; // left, top, right, bottom thickness, device
    base::PixelPoint systemPosition{132, 118};    // where the system places windows, device
    base::ScreenMetrics screenMetrics{1024 * 15.0f, 768 * 15.0f, 15, 15};
    std::map<std::string, base::PixelSize, std::less<>> skinSizes; // overrides the skin folder
    std::string skinDir;

    // --- Backend ---
    WindowId createWindow(const forms::WindowSpec& spec, forms::WindowSink& sink) override;
    void destroyWindow(WindowId id) override;
    base::PixelRect outerRect(WindowId id) override;
    base::PixelSize clientSize(WindowId id) override;
    void moveWindow(WindowId id, base::PixelPoint outerTopLeft) override;
    void resizeWindow(WindowId id, base::PixelSize outerSize) override;
    void setOwner(WindowId id, std::optional<WindowId> owner) override;
    void showWindow(WindowId id) override;
    void hideWindow(WindowId id) override;
    void minimiseWindow(WindowId id) override;
    void restoreWindow(WindowId id) override;
    void enableWindow(WindowId id, bool enabled) override;
    void activateWindow(WindowId id) override;
    void invalidate(WindowId id, base::PixelRect rect) override;
    void setCapture(WindowId id) override;
    void releaseCapture() override;
    base::NativeWindow nativeHandle(WindowId id) override { return 0x10000 + id; }
    void focusChanged(WindowId id, int item) override { focusEvents_.push_back({id, item}); }
    void post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
    forms::Answer messageBox(std::optional<WindowId> owner,
                             const forms::MessageBoxRequest& box) override;
    void runLoop(const std::function<bool()>& done) override;
    void pumpEvents() override { ++pumps_; }
    void runInBackground(const std::function<void()>& work, std::string_view holdReason) override;
    forms::PictureRef decodePicture(const image::ShowablePicture& picture) override;
    forms::PictureRef skinPicture(std::string_view name) override;
    base::ScreenMetrics screen() override { return screenMetrics; }

  private:
    TestWindow* live(WindowId id);
    // A message to the window: call(its sink), the window's data kept
    // until it returns.
    template <class Call> decltype(auto) deliver(WindowId id, Call&& call) {
        return data_.dispatch(id, std::forward<Call>(call));
    }
    bool canActivate(WindowId id);
    void setActive(WindowId id);
    // The active window went: like the system, activate its owner, or else
    // the next window in the z-order.
    void activationLeft(WindowId id);

    std::map<WindowId, TestWindow> windows_; // every window made, destroyed ones too
    forms::WindowRecords<forms::DeviceSink> data_;
    std::optional<WindowId> active_;
    std::vector<WindowId> zOrder_; // most recently activated first
    std::optional<WindowId> capture_;
    std::deque<forms::Answer> answers_;
    std::deque<std::function<void()>> steps_;
    std::deque<std::function<void()>> workSteps_;
    bool working_ = false;
    std::string holdReason_; // while working
    int backgroundRuns_ = 0;
    std::vector<ShownMessageBox> boxes_;
    int pumps_ = 0;
    int abandonedLoops_ = 0;
    std::vector<FocusEvent> focusEvents_;
    std::deque<std::function<void()>> posted_;
};

// A GIF's pixel size, as the gate's walk reads it; empty when the bytes are
// no whole GIF.
std::optional<base::PixelSize> GifSize(std::string_view bytes);

} // namespace sys::testing
