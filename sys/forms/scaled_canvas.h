// A canvas in logical pixels over a canvas in device pixels, enlarging by the
// device factor: rectangles and pictures cover factor x factor device pixels
// for each logical one, frames and lines are factor pixels thick, fonts are
// factor times their size (so text is drawn sharp at the device's
// resolution, not enlarged), and the focus rectangle's dots grow alike. At
// factor 1 every call passes through unchanged.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/device_scale.h"

namespace sys::forms {

// A picture shown enlarged by a whole factor, every pixel a square of
// factor x factor (nearest neighbour, no smoothing). Device canvases unwrap it.
class MagnifiedPicture final : public Picture {
  public:
    MagnifiedPicture(const Picture& source, int factor) : source_(source), factor_(factor) {}
    base::PixelSize size() const override; // device pixels
    bool opaque() const override { return source_.opaque(); }
    const Picture& source() const { return source_; }
    int factor() const { return factor_; }

  private:
    const Picture& source_;
    int factor_;
};

class ScaledCanvas final : public Canvas {
  public:
    ScaledCanvas(Canvas& device, DeviceScale scale) : device_(device), scale_(scale) {}
    void fillRect(base::PixelRect rect, base::Colour colour) override;
    void frameRect(base::PixelRect rect, base::Colour colour) override;
    void drawPicture(const Picture& picture, base::PixelPoint at, base::PixelRect clip) override;
    void drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) override;
    void drawText(base::PixelRect box, std::string_view text, const TextStyle& style) override;
    void drawFocusRect(base::PixelRect rect, int thickness) override;

  private:
    Canvas& device_;
    DeviceScale scale_;
};

} // namespace sys::forms
