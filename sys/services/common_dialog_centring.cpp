#include "sys/services/common_dialog_centring.h"

#include "sys/forms/rounding.h"

#include <cstdint>

namespace sys {
namespace {

// Sizes are taken in 64 bits so that no rectangle can overflow them.
double HalfWidth(const forms::PixelRect& r) {
    return static_cast<double>(std::int64_t{r.right} - r.left) / 2;
}

double HalfHeight(const forms::PixelRect& r) {
    return static_cast<double>(std::int64_t{r.bottom} - r.top) / 2;
}

} // namespace

forms::PixelPoint CenterOver(const forms::PixelRect& owner, const forms::PixelRect& window) {
    return {forms::RoundToInt32(owner.left + HalfWidth(owner) - HalfWidth(window)),
            forms::RoundToInt32(owner.top + HalfHeight(owner) - HalfHeight(window))};
}

ScreenMetrics DeviceScreen(forms::PixelSize devicePixels) {
    constexpr float kTwipsPerPixel = 15;
    return {static_cast<float>(devicePixels.width) * kTwipsPerPixel,
            static_cast<float>(devicePixels.height) * kTwipsPerPixel, kTwipsPerPixel,
            kTwipsPerPixel};
}

forms::PixelPoint CenterOnScreen(const ScreenMetrics& screen, const forms::PixelRect& window) {
    const double width = static_cast<double>(screen.width) / screen.twipsPerPixelX;
    const double height = static_cast<double>(screen.height) / screen.twipsPerPixelY;
    return {forms::RoundToInt32(width / 2 - HalfWidth(window)),
            forms::RoundToInt32(height / 2 - HalfHeight(window))};
}

} // namespace sys
