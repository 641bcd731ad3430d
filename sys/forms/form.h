// A loaded window: built from its design, drawing its controls and routing the
// pointer to them. It holds the window's run-time properties (place in twips,
// scale mode, window state); its kind (form_kind.h) adds what its handlers
// reach, typed.
//
// The object outlives its loads (the runtime keeps one per kind of window).
// NOTE: handlers may unload, and even load again, the very window whose event
// they handle; every entry point notes the load it started in and goes on
// only while that load lasts.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/badge.h"
#include "sys/forms/control.h"
#include "sys/forms/form_class.h"
#include "sys/forms/looks.h"
#include "sys/forms/window_host.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sys::forms {

class Forms;

enum class WindowState { Normal = 0, Minimised = 1 };
constexpr WindowState kNormal = WindowState::Normal;
constexpr WindowState kMinimised = WindowState::Minimised;

class Form : public Looks, public ControlOwner, public WindowSink {
  public:
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Forms& forms() const { return host_->forms(); }
    const FormClass& formClass() const { return *class_; }
    std::string_view name() const { return class_->design.name; }
    bool loaded() const { return loaded_; }
    // Which load this is; code that goes on after calling something that may
    // unload the window (and load it again) checks that its load still lasts.
    uint64_t generation() const { return generation_; }
    bool isLoad(uint64_t generation) const { return loaded_ && generation_ == generation; }
    bool unloading() const { return unloading_; }
    bool visible() const { return visible_; }
    bool minimised() const { return minimised_; }
    base::NativeWindow hWnd() const;
    // For code that holds windows and controls alike (the hover tracker). It
    // does not own the window: the runtime keeps it for its whole life.
    std::shared_ptr<Form> reference() { return {std::shared_ptr<Form>(), this}; }

    // Throws FormsError (NoSuchControl) when the design has none of that
    // name. Once the window has unloaded, its controls of that load remain,
    // detached: setting them changes nothing.
    std::shared_ptr<Control> control(std::string_view name) const;
    const std::vector<std::shared_ptr<Control>>& controls() const { return controls_; }

    // Outer rectangle on the screen, twips, single precision.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const;
    float height() const;
    void setLeft(float twips);
    void setTop(float twips);
    // Both corners at once: one native move, as a drag step needs.
    void move(float left, float top);
    void setWidth(float twips);
    void setHeight(float twips);
    // Both sides at once: one native resize.
    void resize(float widthTwips, float heightTwips);

    WindowState windowState() const { return minimised_ ? kMinimised : kNormal; }
    void setWindowState(WindowState state);

    ScaleMode scaleMode() const override { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    float scaleWidth() const; // client area in the scale mode
    float scaleHeight() const;
    float scaleX(float value, ScaleMode from, ScaleMode to) const override;
    float scaleY(float value, ScaleMode from, ScaleMode to) const override;
    float twipsPerPixelX() const override { return tppX_; }
    float twipsPerPixelY() const override { return tppY_; }

    // The keyboard focus: an index into the design's focus stops, or -1. Every
    // load starts with none, so nothing shows it until the keyboard is used.
    int focusedStop() const { return focus_; }
    // Moves the focus to that stop (an index into the design's focus
    // stops), raising its focus events.
    void setFocusStop(int stop) { focusStop(stop); }

    // Looks: shown (as a modeless show) or hidden. A window has no border,
    // back colour or underline of its own to set.
    void setVisible(bool visible) override;
    void setBorderStyle(int style) override;
    void setBackColour(base::Colour colour) override;
    void setFontUnderline(bool underline) override;

    // Used by controls when they change.
    void invalidate(base::PixelRect rect) override;
    WindowId windowId() const { return id_; }
    // Whether the pointer and the keyboard reach it: loaded, shown, not
    // minimised, and no modal state keeps it from input.
    bool takesInput() const;
    void invalidateFocus();

    // Its life, as the runtime drives it.
    void create(Badge<Forms>, std::optional<base::PixelSize> clientSize);
    void raise(Badge<Forms>, Event event); // Load or Activate
    // Runs Form_Unload; answers whether a handler asked the window to stay.
    bool raiseUnload(Badge<Forms>);
    void setUnloading(Badge<Forms>, bool unloading) { unloading_ = unloading; }
    void showNative(Badge<Forms>) { showNative(); }
    void destroy(Badge<Forms>);
    // Forgets the pointer's press and ends its capture: the window is going
    // out of the pointer's reach.
    void resetPointer(Badge<Forms>) { resetPointer(); }

  protected:
    Form(WindowHost& host, const FormClass& formClass);

  private:
    // The kind's variables, made afresh as each load begins.
    virtual void freshVariables() {}

    void showNative();
    void hideNative();
    void resetPointer();
    void leave(); // hides or minimises: what the active window hands on
    // Runs the handler bound to control (or kWindowItself) for event, if any.
    template <class Handler, class... Arguments>
    void fire(int control, Event event, Arguments&&... arguments);
    void fire(int control, Event event) { fire<HandlerOf<Form, Event::Click>>(control, event); }

    // WindowSink
    void onPaint(Canvas& canvas, base::PixelRect dirty) override;
    void onMouseDown(MouseButtons button, Shift shift, base::PixelPoint at) override;
    void onMouseUp(MouseButtons button, Shift shift, base::PixelPoint at) override;
    void onMouseMove(MouseButtons buttons, Shift shift, base::PixelPoint at) override;
    void onCaptureLost() override;
    Cursor cursorAt(base::PixelPoint at) override;
    void onActivated() override;
    void onCloseRequest() override;
    void onMovedBySystem(base::PixelPoint outerTopLeft) override;
    void onMinimisedChanged(bool minimised) override;
    bool onKeyDown(Key keyCode, Shift shift) override;
    void onFilesDropped(const std::vector<std::string>& paths) override;
    std::vector<AccessibleItem> accessibleItems() override;
    int accessibleFocus() override { return loaded_ ? focus_ : -1; }
    int accessibleItemAt(base::PixelPoint at) override;
    void accessibleDoDefault(int item) override;
    void accessibleTakeFocus(int item) override;

    // Keyboard focus (form_keyboard.cpp).
    std::span<const FocusStop> stops() const { return class_->design.focusStops; }
    void focusStop(int stop);
    void moveFocus(int step);
    // Runs the stop as a click of the left button at its centre would.
    void clickStop(int stop);
    base::PixelRect stopBounds(int stop) const; // client pixels, the pair's rectangle
    base::PixelRect focusRect() const;          // where the dotted rectangle goes; empty: nowhere

    std::shared_ptr<Control> hitTest(base::PixelPoint at) const; // null: the window itself
    void fireMouse(const std::shared_ptr<Control>& target, Event event, MouseButtons button,
                   Shift shift, base::PixelPoint at);
    void moveNative();

    WindowHost* host_;
    const FormClass* class_;
    std::vector<std::shared_ptr<Control>> controls_; // topmost first
    // Keyed by a control's index in the design, or kWindowItself.
    std::map<std::pair<int, Event>, const AnyHandler*> handlers_; // built once
    PictureRef picture_;

    WindowId id_ = 0;         // the latest load's native window
    uint64_t generation_ = 0; // counts loads
    bool loaded_ = false;
    bool unloading_ = false;
    bool visible_ = false;
    bool minimised_ = false;

    float left_ = 0, top_ = 0; // twips
    float tppX_ = 15, tppY_ = 15;
    ScaleMode scaleMode_ = kScaleTwips;

    // Pointer capture: the target of a press keeps the pointer until the release.
    MouseButtons buttonsHeld_ = MouseButtons::None;
    bool capturing_ = false;
    std::shared_ptr<Control> captureTarget_;
    std::shared_ptr<Control> pressedTarget_; // of the left button, for Click
    bool pressedOnForm_ = false;

    int focus_ = -1; // the focused stop, or -1
};

template <class Handler, class... Arguments>
void Form::fire(int control, Event event, Arguments&&... arguments) {
    const auto it = handlers_.find({control, event});
    if (it == handlers_.end())
        return;
    const Handler* handler = std::get_if<Handler>(it->second);
    if (!handler)
        return; // the bindings are typed: never
    auto call = [&] { (*handler)(*this, std::forward<Arguments>(arguments)...); };
    host_->runHandler(
        {}, [](void* c) { (*static_cast<decltype(call)*>(c))(); }, &call);
}

} // namespace sys::forms
