// A window's keyboard focus, keys and its face to assistive technology.
//
// The focus stops at the design's focus stops, in their order, and wraps at
// either end. Tab and the arrow keys move it, Enter and Space run the focused
// stop as a click of the left button at its centre would, so the very
// handlers a mouse user runs are the ones that run. The focused control hears
// GotFocus and LostFocus, which the windows answer with their hover looks.
// The dotted rectangle shows only on the active window and only once the
// keyboard has been used. Escape unloads a window whose design says so.
#include "sys/forms/form.h"
#include "sys/forms/keys.h"

#include <algorithm>

namespace sys::forms {

namespace {

// The focus rectangle keeps off the edge, where an image's border goes.
constexpr int kFocusInset = 2;

base::PixelRect Union(base::PixelRect a, base::PixelRect b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void Form::focusStop(int stop) {
    if (!loaded_ || stop == focus_ || stop < 0 || stop >= static_cast<int>(stops().size()))
        return;
    const uint64_t generation = generation_;
    const int old = focus_;
    invalidateFocus();
    focus_ = stop;
    invalidateFocus();
    if (old >= 0)
        fire(stops()[old].control, Event::LostFocus);
    if (!isLoad(generation) || focus_ != stop)
        return;
    fire(stops()[stop].control, Event::GotFocus);
    if (isLoad(generation) && focus_ == stop)
        host_->backend().focusChanged(id_, stop);
}

void Form::moveFocus(int step) {
    const int n = static_cast<int>(stops().size());
    if (n == 0)
        return;
    if (focus_ < 0)
        focusStop(step > 0 ? 0 : n - 1);
    else
        focusStop(((focus_ + step) % n + n) % n);
}

void Form::clickStop(int stop) {
    const FocusStop& s = stops()[stop];
    // The click lands where the mouse's would: on the partner while the upper
    // image is hidden.
    auto target = controls_[s.control];
    if (!target->visible() && s.partner != FocusStop::kNone)
        target = controls_[s.partner];
    const base::PixelRect r = target->pixelBounds();
    const base::PixelPoint centre{r.left + r.width() / 2, r.top + r.height() / 2};
    const uint64_t generation = generation_;
    fireMouse(target, Event::MouseDown, MouseButtons::Left, Shift::None, centre);
    if (!isLoad(generation))
        return;
    fireMouse(target, Event::MouseUp, MouseButtons::Left, Shift::None, centre);
    if (isLoad(generation))
        fire(target->index(), Event::Click);
}

base::PixelRect Form::stopBounds(int stop) const {
    const FocusStop& s = stops()[stop];
    const base::PixelRect r = controls_[s.control]->pixelBounds();
    return s.partner == FocusStop::kNone ? r : Union(r, controls_[s.partner]->pixelBounds());
}

base::PixelRect Form::focusRect() const {
    if (!loaded_ || focus_ < 0 || !host_->keyboardCues() || host_->activeForm() != this)
        return {};
    const base::PixelRect r = stopBounds(focus_);
    const base::PixelSize client = host_->backend().clientSize(id_);
    return base::PixelRect::Intersection(
        {r.left + kFocusInset, r.top + kFocusInset, r.right - kFocusInset, r.bottom - kFocusInset},
        {0, 0, client.width, client.height});
}

void Form::invalidateFocus() {
    invalidate(focusRect());
}

bool Form::onKeyDown(Key keyCode, Shift shift) {
    if (!takesInput())
        return false;
    const uint64_t generation = generation_;
    KeyEvent key(keyCode, shift);
    fire<HandlerOf<Form, Event::KeyDown>>(kWindowItself, Event::KeyDown, key);
    if (key.consumed()) {
        host_->showKeyboardCues();
        return true;
    }
    if (!isLoad(generation))
        return false;
    if (keyCode == Key::Escape && class_->design.closesOnEscape) {
        host_->unloadWindow({}, *this);
        host_->showKeyboardCues();
        return true;
    }
    if (stops().empty() || Any(shift & (Shift::Ctrl | Shift::Alt)))
        return false;
    const int last = static_cast<int>(stops().size()) - 1;
    switch (keyCode) {
    case Key::Tab:
        moveFocus(Any(shift & Shift::Shift) ? -1 : 1);
        break;
    case Key::Up:
    case Key::Left:
        moveFocus(-1);
        break;
    case Key::Down:
    case Key::Right:
        moveFocus(1);
        break;
    case Key::Home:
        focusStop(0);
        break;
    case Key::End:
        focusStop(last);
        break;
    case Key::Return:
    case Key::Space:
        if (focus_ >= 0)
            clickStop(focus_);
        break;
    default:
        return false;
    }
    host_->showKeyboardCues();
    return true;
}

// A drop is a hand-over like any other: one that the system delivers while a
// modal state is up, or a command is still running, waits for it to end.
void Form::onFilesDropped(const std::vector<std::string>& paths) {
    if (!loaded_)
        return;
    const auto drop = [this](DroppedFiles files) {
        fire<HandlerOf<Form, Event::FilesDropped>>(kWindowItself, Event::FilesDropped, files);
    };
    if (host_->idle() && takesInput()) {
        drop(paths);
        return;
    }
    if (!visible_ || minimised_)
        return;
    host_->whenIdle([this, drop, generation = generation_, paths] {
        if (isLoad(generation))
            drop(paths);
    });
}

std::vector<AccessibleItem> Form::accessibleItems() {
    std::vector<AccessibleItem> items;
    if (!loaded_)
        return items;
    const auto s = stops();
    for (size_t i = 0; i < s.size(); ++i)
        items.push_back({s[i].name, s[i].role, s[i].action, stopBounds(static_cast<int>(i))});
    return items;
}

int Form::accessibleItemAt(base::PixelPoint at) {
    const auto c = loaded_ ? hitTest(at) : nullptr;
    if (!c)
        return -1;
    const auto s = stops();
    for (size_t i = 0; i < s.size(); ++i)
        if (c->index() == s[i].control || c->index() == s[i].partner)
            return static_cast<int>(i);
    return -1;
}

// As the mouse would: nothing while a modal window or a box holds this one.
void Form::accessibleDoDefault(int item) {
    if (takesInput() && item >= 0 && item < static_cast<int>(stops().size()))
        clickStop(item);
}

void Form::accessibleTakeFocus(int item) {
    if (takesInput())
        focusStop(item);
}

} // namespace sys::forms
