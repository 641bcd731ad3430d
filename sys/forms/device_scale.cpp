#include "sys/forms/device_scale.h"

#include <cassert>

namespace sys::forms {
namespace {

int FloorDiv(int a, int b) {
    const int q = a / b;
    // Plain division rounds towards zero and would put device pixels -1 and 1 both in logical
    // pixel 0 at factor 2. b must be positive.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int CeilDiv(int a, int b) {
    return -FloorDiv(-a, b);
}

int OuterAxisToDevice(int logical, int deviceOuter, int deviceClient, int factor) {
    const int deviceFrame = deviceOuter - deviceClient;
    const int logicalFrame = CeilDiv(deviceFrame, factor);
    // An unchanged size must come back exactly. With factor 2, outer 217 and client 201, the frame
    // of 16 becomes 8 and the size reads as 108; the formula below would turn that into 216.
    if (logical == deviceClient / factor + logicalFrame)
        return deviceOuter;
    return (logical - logicalFrame) * factor + deviceFrame;
}

} // namespace

DeviceScale::DeviceScale(int factor) : factor_(factor) {
    assert(factor >= 1 && "a device factor is a whole enlargement");
}

DeviceScale DeviceScale::ForDpi(int dpi) {
    // Rounds to the nearest whole factor, halves up: 120 gives 1, 144 gives 2, 240 gives 3. The
    // test keeps a dpi below 48 from giving 0.
    return DeviceScale(dpi >= 144 ? (dpi + 48) / 96 : 1);
}

base::PixelPoint DeviceScale::toLogical(base::PixelPoint device) const {
    return {FloorDiv(device.x, factor_), FloorDiv(device.y, factor_)};
}

base::PixelRect DeviceScale::covering(base::PixelRect device) const {
    return {FloorDiv(device.left, factor_), FloorDiv(device.top, factor_),
            CeilDiv(device.right, factor_), CeilDiv(device.bottom, factor_)};
}

base::PixelSize DeviceScale::clientToLogical(base::PixelSize device) const {
    return {device.width / factor_, device.height / factor_};
}

base::PixelRect DeviceScale::outerToLogical(base::PixelRect deviceOuter,
                                            base::PixelSize deviceClient) const {
    const base::PixelPoint at = toLogical({deviceOuter.left, deviceOuter.top});
    const base::PixelSize client = clientToLogical(deviceClient);
    return base::PixelRect::At(
        at.x, at.y, client.width + CeilDiv(deviceOuter.width() - deviceClient.width, factor_),
        client.height + CeilDiv(deviceOuter.height() - deviceClient.height, factor_));
}

base::PixelSize DeviceScale::outerSizeToDevice(base::PixelSize logicalOuter,
                                               base::PixelRect deviceOuter,
                                               base::PixelSize deviceClient) const {
    return {
        OuterAxisToDevice(logicalOuter.width, deviceOuter.width(), deviceClient.width, factor_),
        OuterAxisToDevice(logicalOuter.height, deviceOuter.height(), deviceClient.height, factor_)};
}

} // namespace sys::forms
