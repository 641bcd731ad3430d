// A picture the Win32 canvas can draw: the skin's bitmaps and the user's
// pictures decoded by OLE alike.
#pragma once

#include "sys/forms/backend.h"

#include <windows.h>

namespace sys::win32 {

class GdiPicture : public forms::Picture {
  public:
    // Draws the whole picture with its top-left corner at `at`, logical units
    // of dc, within dc's clipping region, each of its pixels a square of
    // magnification x magnification, never smoothed. Does not throw.
    virtual void render(HDC dc, base::PixelPoint at, int magnification) const = 0;
};

} // namespace sys::win32
