// The runtime's canvas over a GDI device context (the back buffer of a paint).
#pragma once

#include "sys/forms/backend.h"
#include "sys/win32/gdi_handles.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace sys::win32 {

// Fonts live as long as the backend: labels repaint often with few faces.
class FontCache {
  public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    HFONT get(const forms::FontDesign& font);

  private:
    std::map<std::tuple<std::string, float, bool, bool>, GdiObject<HFONT>> fonts_;
};

COLORREF ToColorRef(base::Colour colour);

class GdiCanvas : public forms::Canvas {
  public:
    GdiCanvas(HDC dc, FontCache& fonts) : dc_(dc), fonts_(fonts) {}
    void fillRect(base::PixelRect rect, base::Colour colour) override;
    void frameRect(base::PixelRect rect, base::Colour colour) override;
    void drawPicture(const forms::Picture& picture, base::PixelPoint at,
                     base::PixelRect clip) override;
    void drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) override;
    void drawText(base::PixelRect box, std::string_view text,
                  const forms::TextStyle& style) override;
    void drawFocusRect(base::PixelRect rect, int thickness) override;

  private:
    HDC dc_;
    FontCache& fonts_;
};

} // namespace sys::win32
