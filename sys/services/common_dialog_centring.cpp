/*
 * Finds the dialog's top-left corner by taking half the window's size from the centre of the owner
 * or of the screen. The arithmetic stays in double until one rounding per coordinate at the end.
 */
#include "sys/services/common_dialog_centring.h"

#include "base/rounding.h"

#include <cstdint>

namespace sys {
namespace {

// Sizes are taken in 64 bits so that no rectangle can overflow them.
double HalfWidth(const base::PixelRect& r) {
    return static_cast<double>(std::int64_t{r.right} - r.left) / 2;
}

double HalfHeight(const base::PixelRect& r) {
    return static_cast<double>(std::int64_t{r.bottom} - r.top) / 2;
}

} // namespace

base::PixelPoint CenterOver(const base::PixelRect& owner, const base::PixelRect& window) {
    // An owner from 100 to 501 and a window 200 wide give 100 + 200.5 - 100 = 200.5, a tie that
    // goes to 200.
    return {base::RoundToInt32(owner.left + HalfWidth(owner) - HalfWidth(window)),
            base::RoundToInt32(owner.top + HalfHeight(owner) - HalfHeight(window))};
}

base::ScreenMetrics DeviceScreen(base::PixelSize devicePixels) {
    // CenterOnScreen divides this ratio out again: 1920 pixels become 28800 twips and come back as
    // 1920.
    constexpr float kTwipsPerPixel = 15;
    return {static_cast<float>(devicePixels.width) * kTwipsPerPixel,
            static_cast<float>(devicePixels.height) * kTwipsPerPixel, kTwipsPerPixel,
            kTwipsPerPixel};
}

base::PixelPoint CenterOnScreen(const base::ScreenMetrics& screen, const base::PixelRect& window) {
    const double width = static_cast<double>(screen.width) / screen.twipsPerPixelX;
    const double height = static_cast<double>(screen.height) / screen.twipsPerPixelY;
    return {base::RoundToInt32(width / 2 - HalfWidth(window)),
            base::RoundToInt32(height / 2 - HalfHeight(window))};
}

} // namespace sys
