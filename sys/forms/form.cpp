#include "sys/forms/form.h"

#include "base/rounding.h"
#include "sys/forms/errors.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace sys::forms {

Form::Form(WindowHost& host, const FormClass& formClass) : host_(&host), class_(&formClass) {
    for (const Binding& b : class_->bindings()) {
        assert(b.control >= kWindowItself &&
               b.control < static_cast<int>(class_->design.controls.size()));
        handlers_[{b.control, b.event}] = &b.handler;
    }
}

Form::~Form() {
    for (auto& c : controls_)
        c->detach();
}

base::NativeWindow Form::hWnd() const {
    return loaded_ ? host_->backend().nativeHandle(id_) : 0;
}

std::shared_ptr<Control> Form::control(std::string_view name) const {
    for (const auto& c : controls_)
        if (c->name() == name)
            return c;
    throw FormsError(FormsFailure::NoSuchControl, "window " + std::string(this->name()) +
                                                      " has no control " + std::string(name));
}

float Form::width() const {
    return loaded_ ? static_cast<float>(host_->backend().outerRect(id_).width()) * tppX_ : 0;
}

float Form::height() const {
    return loaded_ ? static_cast<float>(host_->backend().outerRect(id_).height()) * tppY_ : 0;
}

void Form::setLeft(float twips) {
    move(twips, top_);
}

void Form::setTop(float twips) {
    move(left_, twips);
}

void Form::move(float left, float top) {
    // An unchanged place costs no native call. A place set while unloaded lasts only until
    // create() sets both corners again.
    if (left == left_ && top == top_)
        return;
    left_ = left;
    top_ = top;
    moveNative();
}

void Form::setWidth(float twips) {
    resize(twips, height());
}

void Form::setHeight(float twips) {
    resize(width(), twips);
}

void Form::resize(float widthTwips, float heightTwips) {
    if (!loaded_)
        return;
    const base::PixelRect outer = host_->backend().outerRect(id_);
    const base::PixelSize size{base::RoundToInt32(widthTwips / tppX_),
                               base::RoundToInt32(heightTwips / tppY_)};
    if (size.width != outer.width() || size.height != outer.height())
        host_->backend().resizeWindow(id_, size);
}

void Form::moveNative() {
    if (!loaded_)
        return;
    host_->backend().moveWindow(
        id_, {base::RoundToInt32(left_ / tppX_), base::RoundToInt32(top_ / tppY_)});
}

void Form::setWindowState(WindowState state) {
    if (!loaded_ || state == windowState())
        return;
    if (state == kMinimised) {
        leave();
        minimised_ = true;
        host_->backend().minimiseWindow(id_);
    } else {
        minimised_ = false;
        host_->backend().restoreWindow(id_);
    }
}

void Form::setScaleMode(ScaleMode mode) {
    if (mode != kScaleTwips && mode != kScalePixels)
        throw FormsError("scale mode not supported");
    scaleMode_ = mode;
}

float Form::scaleWidth() const {
    const float px = loaded_ ? static_cast<float>(host_->backend().clientSize(id_).width) : 0;
    return scaleX(px, kScalePixels, scaleMode_);
}

float Form::scaleHeight() const {
    const float px = loaded_ ? static_cast<float>(host_->backend().clientSize(id_).height) : 0;
    return scaleY(px, kScalePixels, scaleMode_);
}

float Form::scaleX(float value, ScaleMode from, ScaleMode to) const {
    const float twips = from == kScalePixels ? value * tppX_ : value;
    return to == kScalePixels ? twips / tppX_ : twips;
}

float Form::scaleY(float value, ScaleMode from, ScaleMode to) const {
    const float twips = from == kScalePixels ? value * tppY_ : value;
    return to == kScalePixels ? twips / tppY_ : twips;
}

void Form::setVisible(bool visible) {
    if (visible)
        host_->showWindow({}, *this);
    else
        hideNative();
}

void Form::setBorderStyle(int) {
    throw FormsError(FormsFailure::NoSuchLook,
                     "window " + std::string(name()) + " has no border style");
}

void Form::setBackColour(base::Colour) {
    throw FormsError(FormsFailure::NoSuchLook,
                     "window " + std::string(name()) + " has no back colour to set");
}

void Form::setFontUnderline(bool) {
    throw FormsError(FormsFailure::NoSuchLook, "window " + std::string(name()) + " has no font");
}

bool Form::takesInput() const {
    return loaded_ && visible_ && !minimised_ && host_->takesInput(*this);
}

// A hidden window is painted whole when it is shown, so nothing of it is
// marked before: under Wine each mark is a trip through its server.
void Form::invalidate(base::PixelRect rect) {
    if (loaded_ && visible_ && !rect.empty())
        host_->backend().invalidate(id_, rect);
}

void Form::create(Badge<Forms>, std::optional<base::PixelSize> clientSize) {
    const FormDesign& d = class_->design;
    Backend& backend = host_->backend();
    const base::ScreenMetrics screen = backend.twipsPerPixel();
    tppX_ = screen.twipsPerPixelX;
    tppY_ = screen.twipsPerPixelY;
    picture_ = d.picture.empty() ? nullptr : backend.skinPicture(d.picture);
    for (auto& c : controls_)
        c->detach();
    controls_.clear();
    for (const ControlDesign& cd : d.controls) {
        PictureRef pic = cd.picture.empty() ? nullptr : backend.skinPicture(cd.picture);
        controls_.push_back(std::make_shared<Control>(*this, static_cast<int>(controls_.size()), cd,
                                                      std::move(pic)));
    }
    freshVariables();
    scaleMode_ = d.scaleMode;
    visible_ = false;
    minimised_ = false;
    focus_ = -1;

    WindowSpec spec;
    spec.caption = std::string(d.caption);
    spec.frame = d.frame;
    spec.showInTaskbar = d.showInTaskbar;
    spec.hasIcon = d.hasIcon;
    if (!d.systemPlaced)
        spec.position =
            base::PixelPoint{base::RoundToInt32(d.left / tppX_), base::RoundToInt32(d.top / tppY_)};
    spec.clientSize = clientSize.value_or(base::PixelSize{
        base::RoundToInt32(d.clientWidth / tppX_), base::RoundToInt32(d.clientHeight / tppY_)});
    spec.backColour = d.backColour;
    spec.acceptsFiles = handlers_.contains({kWindowItself, Event::FilesDropped});
    id_ = backend.createWindow(spec, *this);
    ++generation_;
    loaded_ = true;
    if (d.systemPlaced) {
        const base::PixelRect outer = backend.outerRect(id_);
        left_ = static_cast<float>(outer.left) * tppX_;
        top_ = static_cast<float>(outer.top) * tppY_;
    } else {
        left_ = static_cast<float>(d.left);
        top_ = static_cast<float>(d.top);
    }
}

void Form::raise(Badge<Forms>, Event event) {
    fire(kWindowItself, event);
}

bool Form::raiseUnload(Badge<Forms>) {
    UnloadEvent unload;
    fire<HandlerOf<Form, Event::Unload>>(kWindowItself, Event::Unload, unload);
    return unload.staying();
}

void Form::showNative() {
    if (!loaded_)
        return;
    visible_ = true;
    host_->backend().showWindow(id_);
}

void Form::hideNative() {
    if (!loaded_ || !visible_)
        return;
    leave();
    visible_ = false;
    host_->backend().hideWindow(id_);
}

void Form::leave() {
    resetPointer();
    // Input goes back to the others first, so that one of them can take the
    // activation, before the system hands it to another program.
    host_->windowLeaving({}, *this);
}

void Form::resetPointer() {
    const bool hadCapture = capturing_;
    capturing_ = false;
    buttonsHeld_ = MouseButtons::None;
    captureTarget_.reset();
    pressedTarget_.reset();
    pressedOnForm_ = false;
    if (hadCapture && loaded_)
        host_->backend().releaseCapture();
}

void Form::destroy(Badge<Forms>) {
    resetPointer();
    loaded_ = false;
    visible_ = false;
    // The window is out of the collection but still on screen: another of ours
    // takes the activation before the system can give it to another program.
    host_->windowGone({}, *this);
    for (auto& c : controls_)
        c->detach();
    host_->backend().destroyWindow(id_);
    unloading_ = false;
}

std::shared_ptr<Control> Form::hitTest(base::PixelPoint at) const {
    for (const auto& c : controls_)
        if (c->hitTest(at))
            return c;
    return nullptr;
}

void Form::fireMouse(const std::shared_ptr<Control>& target, Event event, MouseButtons button,
                     Shift shift, base::PixelPoint at) {
    MouseEvent args{.button = button, .shift = shift};
    base::PixelPoint local = at;
    if (target) {
        const base::PixelRect r = target->pixelBounds();
        local = {at.x - r.left, at.y - r.top};
    }
    args.x = scaleX(static_cast<float>(local.x), kScalePixels, scaleMode_);
    args.y = scaleY(static_cast<float>(local.y), kScalePixels, scaleMode_);
    fire<HandlerOf<Form, Event::MouseDown>>(target ? target->index() : kWindowItself, event, args);
}

void Form::onPaint(Canvas& canvas, base::PixelRect dirty) {
    if (!loaded_)
        return;
    // Beneath an opaque picture that covers what is repainted the back colour
    // would only be painted over; under Wine, that fill of a window about to
    // be shown measurably delays its reaching the screen.
    const bool backHidden =
        (picture_ && picture_->hides({0, 0}, dirty)) ||
        std::ranges::any_of(controls_, [&](const auto& control) { return control->hides(dirty); });
    if (!backHidden)
        canvas.fillRect(dirty, class_->design.backColour);
    if (picture_)
        canvas.drawPicture(*picture_, {0, 0}, dirty);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        (*it)->paint(canvas, dirty);
    if (const base::PixelRect focus = focusRect(); focus.intersects(dirty))
        canvas.drawFocusRect(focus, 1);
}

void Form::onMouseDown(MouseButtons button, Shift shift, base::PixelPoint at) {
    if (!loaded_)
        return;
    if (!Any(buttonsHeld_)) {
        captureTarget_ = hitTest(at);
        capturing_ = true;
        host_->backend().setCapture(id_);
    }
    buttonsHeld_ |= button;
    auto target = captureTarget_;
    if (button == MouseButtons::Left) {
        pressedTarget_ = target;
        pressedOnForm_ = !target;
    }
    fireMouse(target, Event::MouseDown, button, shift, at);
}

void Form::onMouseUp(MouseButtons button, Shift shift, base::PixelPoint at) {
    if (!loaded_)
        return;
    const uint64_t generation = generation_;
    const auto target = capturing_ ? captureTarget_ : hitTest(at);
    const bool wasCapturing = capturing_;
    const auto pressed = pressedTarget_;
    const bool pressedOnForm = pressedOnForm_;
    if (button == MouseButtons::Left) {
        pressedTarget_.reset();
        pressedOnForm_ = false;
    }
    buttonsHeld_ &= ~button;
    if (!Any(buttonsHeld_) && capturing_) {
        // Our state first: the system reports the capture's end straight away.
        capturing_ = false;
        captureTarget_.reset();
        host_->backend().releaseCapture();
    }
    fireMouse(target, Event::MouseUp, button, shift, at);
    if (!isLoad(generation) || button != MouseButtons::Left || !wasCapturing)
        return;
    // A click is a press and a release of the left button on the same object.
    const auto under = hitTest(at);
    const base::PixelSize client = host_->backend().clientSize(id_);
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < client.width && at.y < client.height;
    if (pressed ? under == pressed : (pressedOnForm && !under && inside))
        fire(pressed ? pressed->index() : kWindowItself, Event::Click);
}

void Form::onMouseMove(MouseButtons buttons, Shift shift, base::PixelPoint at) {
    if (!loaded_)
        return;
    fireMouse(capturing_ ? captureTarget_ : hitTest(at), Event::MouseMove, buttons, shift, at);
}

void Form::onCaptureLost() {
    if (!capturing_)
        return;         // our own release
    capturing_ = false; // the system took it: nothing to release
    resetPointer();
}

Cursor Form::cursorAt(base::PixelPoint at) {
    const auto c = hitTest(at);
    return c ? c->design().cursor : Cursor::Arrow;
}

void Form::onActivated() {
    if (loaded_)
        host_->windowActivated({}, *this);
}

void Form::onCloseRequest() {
    if (loaded_)
        host_->unloadWindow({}, *this);
}

void Form::onMovedBySystem(base::PixelPoint outerTopLeft) {
    // Keep the twips we were given unless the window really went elsewhere.
    if (base::RoundToInt32(left_ / tppX_) != outerTopLeft.x)
        left_ = static_cast<float>(outerTopLeft.x) * tppX_;
    if (base::RoundToInt32(top_ / tppY_) != outerTopLeft.y)
        top_ = static_cast<float>(outerTopLeft.y) * tppY_;
}

void Form::onMinimisedChanged(bool minimised) {
    // A change made through setWindowState() has already set the flag and stops here; one made by
    // the user still has to give up pointer, input and activation.
    if (!loaded_ || minimised == minimised_)
        return;
    if (minimised)
        leave();
    minimised_ = minimised;
}

} // namespace sys::forms
