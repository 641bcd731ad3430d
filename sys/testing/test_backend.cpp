/*
 * Plays the windowing system in memory: it keeps each window's state in windows_, sends simulated
 * input and activation to the window's sink through deliver(), and turns painting into lists of
 * DrawOp. The input methods check the window's state first and drop the event when the window
 * could not receive it. Handlers run inside these calls and may show, disable or destroy windows,
 * so state is changed before a message goes out and looked up again after one where it still
 * matters. Entries stay in windows_ after destruction, and live() tells them from usable ones.
 * Scripted steps, posted tasks and answers wait in queues that runLoop, runInBackground and
 * messageBox drain.
 */
#include "sys/testing/test_backend.h"

#include "image/gif_walk.h"
#include "image/picture_check.h"
#include "sys/forms/errors.h"
#include "sys/forms/scaled_canvas.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#ifndef VELMORA_SKIN_DIR
#define VELMORA_SKIN_DIR ""
#endif

namespace sys::testing {

using forms::FormsError;

void RecordingCanvas::fillRect(base::PixelRect rect, base::Colour colour) {
    // The braces fill DrawOp's members in declared order, here and in the methods below, so a
    // member inserted in the middle of DrawOp would shift these values.
    ops.push_back({DrawOp::Fill, rect, colour, {}, false});
}

void RecordingCanvas::frameRect(base::PixelRect rect, base::Colour colour) {
    ops.push_back({DrawOp::Frame, rect, colour, {}, false});
}

void RecordingCanvas::drawPicture(const forms::Picture& picture, base::PixelPoint at,
                                  base::PixelRect clip) {
    // A magnified picture is looked through to its source for the name alone; the size recorded
    // below is still that of the picture as drawn. A picture that is no TestPicture gets the name
    // "?".
    const auto* magnified = dynamic_cast<const forms::MagnifiedPicture*>(&picture);
    const auto* test =
        dynamic_cast<const TestPicture*>(magnified ? &magnified->source() : &picture);
    // Only the part inside the clip is recorded: a 40 x 30 picture at (10, 5) under a clip of {0,
    // 0, 30, 100} gives {10, 5, 30, 35}. The operation is recorded even if nothing of it is left.
    const base::PixelRect where = base::PixelRect::Intersection(
        base::PixelRect::At(at.x, at.y, picture.size().width, picture.size().height), clip);
    ops.push_back({DrawOp::Picture, where, 0, test ? test->name() : "?", false});
}

void RecordingCanvas::drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) {
    // The rectangle holds the two ends in drawing order, so its right may be less than its left;
    // it is not to be read as an area.
    ops.push_back({DrawOp::Line, {from.x, from.y, to.x, to.y}, colour, {}, false});
}

void RecordingCanvas::drawText(base::PixelRect box, std::string_view text,
                               const forms::TextStyle& style) {
    ops.push_back({DrawOp::Text, box, style.colour, std::string(text), style.font.underline,
                   style.font.points});
}

void RecordingCanvas::drawFocusRect(base::PixelRect rect, int thickness) {
    ops.push_back({DrawOp::FocusRect, rect, 0, {}, false, 0, thickness});
}

// The frame's four fields are thicknesses, not corners, so both sides are taken off the outer
// size.
base::PixelSize TestWindow::clientSize() const {
    return {outer.width() - frame.left - frame.right, outer.height() - frame.top - frame.bottom};
}

std::optional<base::PixelSize> GifSize(std::string_view bytes) {
    const image::PictureCheck check = image::CheckGif(bytes);
    if (check.verdict != image::PictureVerdict::Picture)
        return std::nullopt;
    return check.size;
}

TestBackend::TestBackend() : skinDir(VELMORA_SKIN_DIR) {}

// Gives null for an unknown id as well as for a destroyed window, while windows_.at() elsewhere
// throws for an unknown id and still finds a destroyed one. The pointer stays good while handlers
// make more windows, as a std::map does not move its entries.
TestWindow* TestBackend::live(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

bool TestBackend::canActivate(WindowId id) {
    const TestWindow* w = live(id);
    return w && w->visible && w->enabled && !w->minimised;
}

// Callers check beforehand that the window may become active. The new state is in place before
// onActivated goes out, so a handler that asks for the active window, or activates another, works
// from it.
void TestBackend::setActive(WindowId id) {
    active_ = id;
    std::erase(zOrder_, id);
    zOrder_.insert(zOrder_.begin(), id);
    deliver(id, [](forms::WindowSink& sink) { sink.onActivated(); });
}

// To be called once the window is already hidden, minimised or destroyed; it does nothing unless
// that window was the active one. If neither the owner nor another window can take over, none
// stays active.
void TestBackend::activationLeft(WindowId id) {
    if (active_ != id)
        return;
    active_.reset();
    const auto owner = windows_.at(id).owner;
    if (owner && *owner != id && canActivate(*owner)) {
        setActive(*owner);
        return;
    }
    for (WindowId other : std::vector(zOrder_))
        if (other != id && canActivate(other)) {
            setActive(other);
            return;
        }
}

// The program's own request, so it does nothing while no window of ours is active; activate() is
// the user's and has no such condition.
void TestBackend::activateWindow(WindowId id) {
    // A program in the background cannot take the activation, as on Windows.
    if (active_ && active_ != id && canActivate(id))
        setActive(id);
}

void TestBackend::setCapture(WindowId id) {
    if (live(id))
        capture_ = id;
}

void TestBackend::releaseCapture() {
    // The capture is cleared before onCaptureLost goes out, so a handler that calls releaseCapture
    // again finds none and does not recurse.
    const auto had = capture_;
    capture_.reset();
    if (had)
        if (live(*had))
            deliver(*had, [](forms::WindowSink& sink) { sink.onCaptureLost(); });
}

void TestBackend::move(WindowId id, base::PixelPoint at, forms::MouseButtons buttons,
                       forms::Shift shift) {
    if (TestWindow* w = live(id); w && w->visible && w->enabled)
        deliver(id, [&](forms::WindowSink& sink) { sink.onMouseMove(buttons, shift, at); });
}

void TestBackend::press(WindowId id, base::PixelPoint at, forms::MouseButtons button,
                        forms::Shift shift) {
    TestWindow* w = live(id);
    if (!w || !w->visible || !w->enabled)
        return;
    if (active_ != id)
        setActive(id); // a press activates the window first, as the system does
    // The handler of onActivated may have destroyed or disabled the window, so its state is looked
    // up afresh before the press is delivered.
    if (TestWindow* again = live(id); again && again->enabled)
        deliver(id, [&](forms::WindowSink& sink) { sink.onMouseDown(button, shift, at); });
}

// Letting a button go does not end the capture here; that takes releaseCapture, or disabling or
// destroying the window.
void TestBackend::release(WindowId id, base::PixelPoint at, forms::MouseButtons button,
                          forms::Shift shift) {
    // The release goes to the window that holds the capture, wherever it is.
    const WindowId target = capture_.value_or(id);
    if (TestWindow* w = live(target); w && w->enabled)
        deliver(target, [&](forms::WindowSink& sink) { sink.onMouseUp(button, shift, at); });
}

// Each part checks the window again, so a handler that closes it on the press leaves the release
// undelivered, unless another window has the capture by then.
void TestBackend::click(WindowId id, base::PixelPoint at) {
    move(id, at);
    press(id, at);
    release(id, at);
}

bool TestBackend::key(forms::Key keyCode, forms::Shift shift) {
    TestWindow* w = active_ ? live(*active_) : nullptr;
    if (!w || !w->visible || !w->enabled || w->minimised)
        return false;
    // The sink's answer comes back through deliver(); a key dropped above counts as not used.
    return deliver(*active_,
                   [&](forms::WindowSink& sink) { return sink.onKeyDown(keyCode, shift); });
}

void TestBackend::drop(WindowId id, const std::vector<std::string>& paths) {
    // The system offers no drop to a window that did not ask for files, or
    // that a modal window keeps disabled.
    if (TestWindow* w = live(id); w && w->visible && w->enabled && w->spec.acceptsFiles)
        deliver(id, [&](forms::WindowSink& sink) { sink.onFilesDropped(paths); });
}

void TestBackend::accessibleDoDefault(WindowId id, int item) {
    if (TestWindow* w = live(id); w && w->visible && w->enabled)
        deliver(id, [&](forms::WindowSink& sink) { sink.accessibleDoDefault(item); });
}

void TestBackend::accessibleTakeFocus(WindowId id, int item) {
    if (TestWindow* w = live(id); w && w->visible && w->enabled)
        deliver(id, [&](forms::WindowSink& sink) { sink.accessibleTakeFocus(item); });
}

void TestBackend::runPosted() {
    while (!posted_.empty()) {
        // The task leaves the queue before it runs, so it may post more or call runPosted itself
        // without being run twice. Tasks it posts run in this same call, so one that always posts
        // itself again would never let it end.
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
}

void TestBackend::activate(WindowId id) {
    if (active_ != id && canActivate(id))
        setActive(id);
}

// Only asks: the window stays until the program itself destroys it in answer.
void TestBackend::requestClose(WindowId id) {
    if (TestWindow* w = live(id); w && w->enabled)
        deliver(id, [](forms::WindowSink& sink) { sink.onCloseRequest(); });
}

// Takes device pixels and tells the sink, but does not count in moves, which is kept for moves the
// program asks for through moveWindow.
void TestBackend::moveBySystem(WindowId id, base::PixelPoint outerTopLeft) {
    if (TestWindow* w = live(id)) {
        w->outer = base::PixelRect::At(outerTopLeft.x, outerTopLeft.y, w->outer.width(),
                                       w->outer.height());
        deliver(id, [&](forms::WindowSink& sink) { sink.onMovedBySystem(outerTopLeft); });
    }
}

// Hidden windows are found too. When several share a caption, the one with the lowest id is
// returned, as the map is walked in order of id.
std::optional<WindowId> TestBackend::findWindow(std::string_view caption) const {
    for (const auto& [id, w] : windows_)
        if (!w.destroyed && w.spec.caption == caption)
            return id;
    return std::nullopt;
}

std::vector<DrawOp> TestBackend::paint(WindowId id) {
    TestWindow& w = windows_.at(id);
    if (w.destroyed)
        return {};
    RecordingCanvas canvas;
    const base::PixelSize client = w.clientSize();
    deliver(id, [&](forms::WindowSink& sink) {
        sink.onPaint(canvas, {0, 0, client.width, client.height});
    });
    // Cleared after painting, so whatever the handler invalidates meanwhile is dropped too;
    // paintInvalidated clears first and keeps it for the next paint.
    w.invalidated.clear();
    return canvas.ops;
}

std::vector<DrawOp> TestBackend::paintInvalidated(WindowId id) {
    TestWindow& w = windows_.at(id);
    if (w.invalidated.empty() || w.destroyed)
        return {};
    // Grows one rectangle round them all: {0, 0, 10, 10} and {50, 40, 60, 45} give {0, 0, 60, 45},
    // painted once. If nothing of it lies in the client area, the list is still emptied but no
    // paint is sent or counted.
    base::PixelRect dirty = w.invalidated.front();
    for (const base::PixelRect& r : w.invalidated)
        dirty = {std::min(dirty.left, r.left), std::min(dirty.top, r.top),
                 std::max(dirty.right, r.right), std::max(dirty.bottom, r.bottom)};
    const base::PixelSize client = w.clientSize();
    dirty = base::PixelRect::Intersection(dirty, {0, 0, client.width, client.height});
    w.invalidated.clear();
    RecordingCanvas canvas;
    if (!dirty.empty()) {
        ++w.repaints;
        deliver(id, [&](forms::WindowSink& sink) { sink.onPaint(canvas, dirty); });
    }
    return canvas.ops;
}

WindowId TestBackend::createWindow(const forms::WindowSpec& spec, forms::WindowSink& sink) {
    TestWindow w;
    w.spec = spec;
    w.frame = spec.frame == forms::FrameKind::FixedToolWindow ? toolWindowFrame : base::PixelRect{};
    // The window keeps its own copy of the scale, so its coordinates stay consistent even if
    // deviceScale is changed later.
    w.scale = deviceScale;
    // A position in the spec is logical and is scaled; systemPosition is in device pixels already.
    const base::PixelPoint at =
        spec.position ? deviceScale.toDevice(*spec.position) : systemPosition;
    const base::PixelSize client = deviceScale.toDevice(spec.clientSize);
    // The frame is in device pixels and is added after scaling: at a factor of 2, a 100 x 50
    // client area becomes 200 x 100, and a tool window's frame of {3, 19, 3, 3} makes the outer
    // size 206 x 122.
    w.outer = base::PixelRect::At(at.x, at.y, client.width + w.frame.left + w.frame.right,
                                  client.height + w.frame.top + w.frame.bottom);
    // data_ owns this wrapper and hands out the id, which is also the key in windows_; w.sink only
    // points to it.
    auto data = std::make_unique<forms::DeviceSink>(sink, deviceScale);
    w.sink = data.get();
    const WindowId id = data_.add(std::move(data));
    windows_[id] = w;
    return id;
}

void TestBackend::destroyWindow(WindowId id) {
    TestWindow* w = live(id);
    if (!w)
        return;
    // Marked as gone before anything else, so handlers that run further down find no live window
    // here and a second destroyWindow returns at once.
    w->destroyed = true;
    w->visible = false;
    w->sink = nullptr;
    data_.destroyed(id);
    if (capture_ == id)
        capture_.reset();
    // May run the owner's onActivated, which is why the flags and the capture are settled first.
    activationLeft(id);
    std::erase(zOrder_, id);
}

base::PixelRect TestBackend::outerRect(WindowId id) {
    const TestWindow& w = windows_.at(id);
    return w.scale.outerToLogical(w.outer, w.clientSize());
}

base::PixelSize TestBackend::clientSize(WindowId id) {
    const TestWindow& w = windows_.at(id);
    return w.scale.clientToLogical(w.clientSize());
}

void TestBackend::moveWindow(WindowId id, base::PixelPoint outerTopLeft) {
    TestWindow& w = windows_.at(id);
    ++w.moves;
    const base::PixelPoint at = w.scale.toDevice(outerTopLeft);
    w.outer = base::PixelRect::At(at.x, at.y, w.outer.width(), w.outer.height());
}

void TestBackend::resizeWindow(WindowId id, base::PixelSize outerSize) {
    TestWindow& w = windows_.at(id);
    ++w.resizes;
    // Converted with the window's present outer and client sizes; the top left corner stays where
    // it is.
    const base::PixelSize size = w.scale.outerSizeToDevice(outerSize, w.outer, w.clientSize());
    w.outer = base::PixelRect::At(w.outer.left, w.outer.top, size.width, size.height);
}

void TestBackend::setOwner(WindowId id, std::optional<WindowId> owner) {
    windows_.at(id).owner = owner;
}

void TestBackend::showWindow(WindowId id) {
    TestWindow* w = live(id);
    if (!w)
        return;
    // As on Windows, a window that comes into view is to be painted whole.
    if (!w->visible) {
        const base::PixelSize client = w->clientSize();
        w->invalidated.push_back({0, 0, client.width, client.height});
    }
    w->visible = true;
    // A disabled window shows, but cannot become active.
    if (active_ != id && w->enabled)
        setActive(id);
}

void TestBackend::hideWindow(WindowId id) {
    if (TestWindow* w = live(id)) {
        // Set before activationLeft, so that the handler of the window activated next already sees
        // this one hidden.
        w->visible = false;
        activationLeft(id);
    }
}

void TestBackend::minimiseWindow(WindowId id) {
    if (TestWindow* w = live(id)) {
        w->minimised = true;
        activationLeft(id);
    }
}

void TestBackend::restoreWindow(WindowId id) {
    if (TestWindow* w = live(id)) {
        w->minimised = false;
        if (active_ != id && w->visible && w->enabled)
            setActive(id);
    }
}

// A disabled window that is active stays active; key() merely refuses it until it is enabled
// again.
void TestBackend::enableWindow(WindowId id, bool enabled) {
    TestWindow* w = live(id);
    if (!w || w->enabled == enabled)
        return;
    w->enabled = enabled;
    // A window that is disabled loses the capture, as on Windows.
    if (!enabled && capture_ == id)
        releaseCapture();
}

void TestBackend::invalidate(WindowId id, base::PixelRect rect) {
    TestWindow& w = windows_.at(id);
    // Only noted here, in device pixels; nothing is drawn until a test calls paint or
    // paintInvalidated.
    w.invalidated.push_back(w.scale.toDevice(rect));
}

forms::Answer TestBackend::messageBox(std::optional<WindowId> owner,
                                      const forms::MessageBoxRequest& request) {
    ShownMessageBox box{owner, request.prompt, request.title, request.style};
    // The box takes its owner's input while it is up, as the system's does.
    TestWindow* ownerWindow = owner ? live(*owner) : nullptr;
    // Remembered so that an owner that was disabled before the box, say by a modal window, is not
    // enabled after it.
    const bool disablesOwner = ownerWindow && ownerWindow->enabled;
    if (disablesOwner)
        enableWindow(*owner, false);
    // Called before the answer is picked, so the callback may still choose it with answerNext. The
    // box is not yet in messageBoxes() at this point, and a box opened from the callback is listed
    // before this one.
    if (onMessageBox)
        onMessageBox(box);
    if (disablesOwner)
        enableWindow(*owner, true);
    if (!answers_.empty()) {
        box.answer = answers_.front();
        answers_.pop_front();
    } else {
        box.answer = forms::DefaultAnswer(request.style);
    }
    boxes_.push_back(box);
    return box.answer;
}

void TestBackend::runLoop(const std::function<bool()>& done) {
    while (!done()) {
        // Posted tasks go before the next scripted step, and done() is asked again after either,
        // so no step is taken once the loop's condition is met.
        if (!posted_.empty()) {
            runPosted();
            continue;
        }
        if (steps_.empty()) {
            // A real loop would wait here for ever; give control back to the test.
            ++abandonedLoops_;
            return;
        }
        // Taken off the queue before it runs, since a step may open a modal window whose own
        // runLoop goes on with the steps that follow.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
}

std::optional<std::string> TestBackend::requestSessionEnd() const {
    if (!working_)
        return std::nullopt;
    return holdReason_;
}

void TestBackend::runInBackground(const std::function<void()>& work, std::string_view holdReason) {
    ++backgroundRuns_;
    // Set for the steps as well as the work, so a step can check working() or requestSessionEnd()
    // as the user would meet them. The work itself runs last, so no step sees its results.
    working_ = true;
    holdReason_ = holdReason;
    // The loop goes on while the work does: what the user does meanwhile,
    // and what was posted, is handled before the work ends.
    while (!workSteps_.empty() || !posted_.empty()) {
        if (!posted_.empty()) {
            runPosted();
            continue;
        }
        auto step = std::move(workSteps_.front());
        workSteps_.pop_front();
        step();
    }
    work();
    working_ = false;
}

forms::PictureRef TestBackend::decodePicture(const image::ShowablePicture& picture) {
    // As the system's decoder tells: a GIF's transparent colour leaves pixels undrawn.
    const image::PictureCheck& check = picture.check();
    // Nothing is decoded: the size comes from the check already made, and the picture keeps its
    // own copy of the bytes for tests to compare.
    return std::make_shared<TestPicture>("", check.size, std::string(picture.bytes()),
                                         !check.transparent);
}

forms::PictureRef TestBackend::skinPicture(std::string_view name) {
    // A size listed in skinSizes wins and needs no file, so a test can do without the skin folder.
    if (const auto it = skinSizes.find(name); it != skinSizes.end())
        return std::make_shared<TestPicture>(std::string(name), it->second);
    const std::string path = skinDir + "/" + std::string(name) + ".gif";
    // Binary mode keeps the bytes unchanged on Windows. A file that cannot be opened yields no
    // bytes and so ends in SkinPictureMissing, like one that is no whole GIF.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto size = GifSize(bytes.str());
    if (!size)
        throw forms::SkinPictureMissing(std::string(name));
    return std::make_shared<TestPicture>(std::string(name), *size);
}

} // namespace sys::testing
