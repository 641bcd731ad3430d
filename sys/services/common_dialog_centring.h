// Where the open-file dialog goes: centred over its owner window or on the
// screen. The halves are taken in double precision and the position is then
// rounded to the nearest pixel, an exact half to the even neighbour, so that
// an odd-sized owner puts the dialog on the same pixel every time.
#pragma once

#include "base/geometry.h"
#include "base/screen_metrics.h"

namespace sys {

// The top-left corner, in screen pixels, that centres a window whose outer
// rectangle is `window` over the outer rectangle of `owner`.
base::PixelPoint CenterOver(const base::PixelRect& owner, const base::PixelRect& window);

// The screen as the dialog's centring takes it: in the pixels that window
// rectangles are measured in, the device's at any DPI.
base::ScreenMetrics DeviceScreen(base::PixelSize devicePixels);

// The top-left corner that centres `window` on a screen taken as the rectangle
// from (0, 0) to its size in pixels (its twips over twips per pixel), the same
// pixels as the window's rectangle.
base::PixelPoint CenterOnScreen(const base::ScreenMetrics& screen, const base::PixelRect& window);

} // namespace sys
