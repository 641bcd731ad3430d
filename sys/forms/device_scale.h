// Logical pixels, the runtime's (15 twips each at every screen DPI), against
// the device pixels of a screen whose DPI calls for a whole factor of
// enlargement. Every backend maps with this arithmetic, so a window measures
// the same in logical pixels at any factor and round trips are exact.
#pragma once

#include "base/geometry.h"

namespace sys::forms {

class DeviceScale {
  public:
    constexpr DeviceScale() = default;
    explicit DeviceScale(int factor);
    // The nearest whole number to dpi / 96, halves up, at least 1.
    static DeviceScale ForDpi(int dpi);

    int factor() const { return factor_; }

    base::PixelPoint toDevice(base::PixelPoint p) const { return {p.x * factor_, p.y * factor_}; }
    base::PixelSize toDevice(base::PixelSize s) const {
        return {s.width * factor_, s.height * factor_};
    }
    base::PixelRect toDevice(base::PixelRect r) const {
        return {r.left * factor_, r.top * factor_, r.right * factor_, r.bottom * factor_};
    }
    // The logical pixel that holds a device pixel (also left of or above 0).
    base::PixelPoint toLogical(base::PixelPoint device) const;
    // The logical pixels a device rectangle touches, even partly.
    base::PixelRect covering(base::PixelRect device) const;
    // A client area's whole logical pixels.
    base::PixelSize clientToLogical(base::PixelSize device) const;

    // A window's outer rectangle. The frame is the system's and keeps its
    // device pixels: in logical pixels it counts as its device size divided
    // by the factor, rounded up, so that the client area alone scales and
    // resizing to a reported size changes nothing.
    base::PixelRect outerToLogical(base::PixelRect deviceOuter, base::PixelSize deviceClient) const;
    // The device size for a logical outer size; an axis asked to keep its
    // logical size keeps its device size too.
    base::PixelSize outerSizeToDevice(base::PixelSize logicalOuter, base::PixelRect deviceOuter,
                                      base::PixelSize deviceClient) const;

    bool operator==(const DeviceScale&) const = default;

  private:
    int factor_ = 1;
};

} // namespace sys::forms
