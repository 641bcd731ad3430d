// The narrow interface a platform implements for the forms runtime: native
// top-level windows, a canvas to paint on, input in, message boxes, the event
// loop, pictures and the screen. Backends translate; the runtime
// decides hover, clicks, hit-testing and paint order.
#pragma once

#include "base/colour.h"
#include "base/geometry.h"
#include "base/native_window.h"
#include "base/screen_metrics.h"
#include "image/picture_check.h"
#include "sys/forms/design.h"
#include "sys/forms/events.h"
#include "sys/forms/message_box.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys::forms {

// A decoded picture; only the backend that made it can draw it.
class Picture {
  public:
    virtual ~Picture() = default;
    virtual base::PixelSize size() const = 0; // pixels
    // Whether drawing it covers every pixel of its rectangle: nothing it is
    // drawn over shows through.
    virtual bool opaque() const = 0;
    // Whether drawn with its top-left corner at `at` it hides all of area.
    bool hides(base::PixelPoint at, base::PixelRect area) const {
        return opaque() &&
               base::PixelRect::At(at.x, at.y, size().width, size().height).contains(area);
    }
};
using PictureRef = std::shared_ptr<const Picture>;

struct TextStyle {
    FontDesign font;
    base::Colour colour = 0;
    Alignment alignment = Alignment::Left;
};

// Painting surface for one window, in client pixels, already clipped to what
// needs repainting. The runtime paints bottom of the stack first.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void fillRect(base::PixelRect rect, base::Colour colour) = 0;
    virtual void frameRect(base::PixelRect rect, base::Colour colour) = 0; // one pixel inside rect
    virtual void drawPicture(const Picture& picture, base::PixelPoint at, base::PixelRect clip) = 0;
    virtual void drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) = 0;
    virtual void drawText(base::PixelRect box, std::string_view text, const TextStyle& style) = 0;
    // Dotted, thickness pixels wide just inside rect, each dot as long as it is wide.
    virtual void drawFocusRect(base::PixelRect rect, int thickness) = 0;
};

// One item of a window as assistive technology sees it: a focus stop.
struct AccessibleItem {
    std::string_view name;
    AccessibleRole role = AccessibleRole::PushButton;
    std::string_view action; // the name of what a click does, as assistive tools say it
    base::PixelRect bounds;  // client pixels
};

// What a native window reports to the runtime. Points are client pixels.
class WindowSink {
  public:
    virtual ~WindowSink() = default;
    virtual void onPaint(Canvas& canvas, base::PixelRect dirty) = 0;
    virtual void onMouseDown(MouseButtons button, Shift shift, base::PixelPoint at) = 0;
    virtual void onMouseUp(MouseButtons button, Shift shift, base::PixelPoint at) = 0;
    virtual void onMouseMove(MouseButtons buttons, Shift shift, base::PixelPoint at) = 0;
    virtual void onCaptureLost() = 0;
    virtual Cursor cursorAt(base::PixelPoint at) = 0;
    virtual void onActivated() = 0;
    virtual void onCloseRequest() = 0;
    virtual void onMovedBySystem(base::PixelPoint outerTopLeft) = 0;
    virtual void onMinimisedChanged(bool minimised) = 0;
    // A key pressed while the window has the keyboard; false lets the system
    // have it (Alt+F4, the system menu...).
    virtual bool onKeyDown(Key keyCode, Shift shift) = 0;
    virtual void onFilesDropped(const std::vector<std::string>& paths) = 0;

    // Active Accessibility: the window's items, indices into accessibleItems().
    virtual std::vector<AccessibleItem> accessibleItems() = 0;
    virtual int accessibleFocus() = 0;                     // -1: none
    virtual int accessibleItemAt(base::PixelPoint at) = 0; // -1: none
    virtual void accessibleDoDefault(int item) = 0;        // clicks it
    virtual void accessibleTakeFocus(int item) = 0;        // focuses it, as assistive tools ask
};

using WindowId = uint32_t;

struct WindowSpec {
    std::string caption;
    FrameKind frame = FrameKind::None;
    bool showInTaskbar = true;
    bool hasIcon = false;
    std::optional<base::PixelPoint> position; // outer top-left; empty: the system decides
    base::PixelSize clientSize;
    base::Colour backColour = 0;
    bool acceptsFiles = false; // files may be dropped on it
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Windows are created hidden and disabled for nothing.
    virtual WindowId createWindow(const WindowSpec& spec, WindowSink& sink) = 0;
    virtual void destroyWindow(WindowId id) = 0;
    virtual base::PixelRect outerRect(WindowId id) = 0; // screen pixels
    virtual base::PixelSize clientSize(WindowId id) = 0;
    virtual void moveWindow(WindowId id, base::PixelPoint outerTopLeft) = 0;
    virtual void resizeWindow(WindowId id, base::PixelSize outerSize) = 0;
    virtual void setOwner(WindowId id, std::optional<WindowId> owner) = 0;
    virtual void showWindow(WindowId id) = 0; // shows and activates
    virtual void hideWindow(WindowId id) = 0;
    virtual void minimiseWindow(WindowId id) = 0;
    virtual void restoreWindow(WindowId id) = 0;
    virtual void enableWindow(WindowId id, bool enabled) = 0;
    // Makes a shown window of ours the active one, unless the user works in
    // another program; the sink hears of it as of any activation.
    virtual void activateWindow(WindowId id) = 0;
    virtual void invalidate(WindowId id, base::PixelRect rect) = 0;
    virtual void setCapture(WindowId id) = 0;
    virtual void releaseCapture() = 0;
    virtual base::NativeWindow nativeHandle(WindowId id) = 0;
    // The keyboard focus moved to an item of the window (-1: to none), for
    // assistive technology to hear.
    virtual void focusChanged(WindowId id, int item) = 0;
    // Runs task once the events waiting now have been handled.
    virtual void post(std::function<void()> task) = 0;

    // Shows a message box owned by owner and answers the button pressed.
    virtual Answer messageBox(std::optional<WindowId> owner, const MessageBoxRequest& box) = 0;
    // Handles events until done() holds after one of them.
    virtual void runLoop(const std::function<bool()>& done) = 0;
    // Handles the events already waiting, then returns.
    virtual void pumpEvents() = 0;
    // Runs work on another thread and handles events until it has returned;
    // meanwhile the pointer over the program's windows is the wait cursor,
    // and a request to end the session is refused, with holdReason shown
    // where the system shows why a program holds it up. work touches no
    // window and throws nothing.
    virtual void runInBackground(const std::function<void()>& work,
                                 std::string_view holdReason) = 0;

    // A user's picture, from bytes the gate passed; null when the system's
    // decoder makes nothing of them. Throws FormsError when that decoder
    // cannot be had.
    virtual PictureRef decodePicture(const image::ShowablePicture& picture) = 0;
    virtual PictureRef skinPicture(std::string_view name) = 0; // throws FormsError
    virtual base::ScreenMetrics screen() = 0;
    // Only the twips per pixel of screen(), which a window asks at each load:
    // a platform where the screen's size is dear to ask answers without it.
    virtual base::ScreenMetrics twipsPerPixel() { return screen(); }
};

} // namespace sys::forms
