#include "sys/common_dialog_centring.h"

#include <cmath>
#include <limits>

namespace sys {
namespace {

// Sizes are taken in 64 bits so that no rectangle can overflow them.
double HalfWidth(const ScreenRect& r) {
    return static_cast<double>(std::int64_t{r.right} - r.left) / 2;
}

double HalfHeight(const ScreenRect& r) {
    return static_cast<double>(std::int64_t{r.bottom} - r.top) / 2;
}

} // namespace

std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (whole < lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (whole > highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

PixelPoint CenterOver(const ScreenRect& owner, const ScreenRect& window) {
    return {RoundHalfEven(owner.left + HalfWidth(owner) - HalfWidth(window)),
            RoundHalfEven(owner.top + HalfHeight(owner) - HalfHeight(window))};
}

PixelPoint CenterOnScreen(const ScreenMetrics& screen, const ScreenRect& window) {
    const double width = static_cast<double>(screen.width) / screen.twipsPerPixelX;
    const double height = static_cast<double>(screen.height) / screen.twipsPerPixelY;
    return {RoundHalfEven(width / 2 - HalfWidth(window)),
            RoundHalfEven(height / 2 - HalfHeight(window))};
}

} // namespace sys
