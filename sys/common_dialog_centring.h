// Where the open-file dialog goes: centred over its owner window or on the
// screen. The halves are taken in double precision and the position is then
// rounded to the nearest pixel, an exact half to the even neighbour, so that
// an odd-sized owner puts the dialog on the same pixel every time.
#pragma once

#include "sys/screen_metrics.h"

#include <cstdint>

namespace sys {

// A window's outer rectangle in screen pixels; right and bottom lie just outside.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A window's top-left corner in screen pixels.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Nearest integer, halves to even; clamped to the 32-bit range, NaN to 0.
std::int32_t RoundHalfEven(double value);

// The top-left corner that centres a window of rectangle `window` over `owner`.
PixelPoint CenterOver(const ScreenRect& owner, const ScreenRect& window);

// The top-left corner that centres `window` on a screen from (0, 0) to its size in pixels.
PixelPoint CenterOnScreen(const ScreenMetrics& screen, const ScreenRect& window);

} // namespace sys
