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

COLORREF ToColorRef(forms::Colour colour);

class GdiCanvas : public forms::Canvas {
  public:
    GdiCanvas(HDC dc, FontCache& fonts) : dc_(dc), fonts_(fonts) {}
    void fillRect(forms::PixelRect rect, forms::Colour colour) override;
    void frameRect(forms::PixelRect rect, forms::Colour colour) override;
    void drawPicture(const forms::Picture& picture, forms::PixelPoint at,
                     forms::PixelRect clip) override;
    void drawLine(forms::PixelPoint from, forms::PixelPoint to, forms::Colour colour) override;
    void drawText(forms::PixelRect box, std::string_view text,
                  const forms::TextStyle& style) override;
    void drawFocusRect(forms::PixelRect rect, int thickness) override;

  private:
    HDC dc_;
    FontCache& fonts_;
};

} // namespace sys::win32
