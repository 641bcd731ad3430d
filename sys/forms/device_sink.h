// A window's sink as a backend sees it, in device pixels: it maps what the
// system reports (pointer positions, a move, the area to repaint, an
// assistive tool's point) to the runtime's logical pixels, and what the
// runtime reports back (accessible rectangles, the canvas) to the device.
// Pointer positions fall in the logical pixel that holds them, so a click
// lands on whatever covers the device pixel under the pointer.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/device_scale.h"

namespace sys::forms {

class DeviceSink final : public WindowSink {
  public:
    DeviceSink(WindowSink& logical, DeviceScale scale) : logical_(&logical), scale_(scale) {}

    DeviceScale scale() const { return scale_; }
    void setScale(DeviceScale scale) { scale_ = scale; }

    void onPaint(Canvas& canvas, base::PixelRect dirty) override;
    void onMouseDown(MouseButtons button, Shift shift, base::PixelPoint at) override;
    void onMouseUp(MouseButtons button, Shift shift, base::PixelPoint at) override;
    void onMouseMove(MouseButtons buttons, Shift shift, base::PixelPoint at) override;
    void onCaptureLost() override { logical_->onCaptureLost(); }
    Cursor cursorAt(base::PixelPoint at) override;
    void onActivated() override { logical_->onActivated(); }
    void onCloseRequest() override { logical_->onCloseRequest(); }
    void onMovedBySystem(base::PixelPoint outerTopLeft) override;
    void onMinimisedChanged(bool minimised) override { logical_->onMinimisedChanged(minimised); }
    bool onKeyDown(Key keyCode, Shift shift) override {
        return logical_->onKeyDown(keyCode, shift);
    }
    void onFilesDropped(const std::vector<std::string>& paths) override {
        logical_->onFilesDropped(paths);
    }
    std::vector<AccessibleItem> accessibleItems() override;
    int accessibleFocus() override { return logical_->accessibleFocus(); }
    int accessibleItemAt(base::PixelPoint at) override;
    void accessibleDoDefault(int item) override { logical_->accessibleDoDefault(item); }
    void accessibleTakeFocus(int item) override { logical_->accessibleTakeFocus(item); }

  private:
    WindowSink* logical_;
    DeviceScale scale_;
};

} // namespace sys::forms
