#include "sys/forms/device_sink.h"

#include "sys/forms/scaled_canvas.h"

namespace sys::forms {

void DeviceSink::onPaint(Canvas& canvas, base::PixelRect dirty) {
    ScaledCanvas scaled(canvas, scale_);
    logical_->onPaint(scaled, scale_.covering(dirty));
}

void DeviceSink::onMouseDown(MouseButtons button, Shift shift, base::PixelPoint at) {
    logical_->onMouseDown(button, shift, scale_.toLogical(at));
}

void DeviceSink::onMouseUp(MouseButtons button, Shift shift, base::PixelPoint at) {
    logical_->onMouseUp(button, shift, scale_.toLogical(at));
}

void DeviceSink::onMouseMove(MouseButtons buttons, Shift shift, base::PixelPoint at) {
    logical_->onMouseMove(buttons, shift, scale_.toLogical(at));
}

Cursor DeviceSink::cursorAt(base::PixelPoint at) {
    return logical_->cursorAt(scale_.toLogical(at));
}

void DeviceSink::onMovedBySystem(base::PixelPoint outerTopLeft) {
    logical_->onMovedBySystem(scale_.toLogical(outerTopLeft));
}

std::vector<AccessibleItem> DeviceSink::accessibleItems() {
    std::vector<AccessibleItem> items = logical_->accessibleItems();
    for (AccessibleItem& item : items)
        item.bounds = scale_.toDevice(item.bounds);
    return items;
}

int DeviceSink::accessibleItemAt(base::PixelPoint at) {
    return logical_->accessibleItemAt(scale_.toLogical(at));
}

} // namespace sys::forms
