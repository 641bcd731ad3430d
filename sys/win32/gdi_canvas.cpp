#include "sys/win32/gdi_canvas.h"

#include "sys/win32/gdi_picture.h"
#include "sys/win32/wide.h"

namespace sys::win32 {

HFONT FontCache::get(const forms::FontDesign& font) {
    const auto key = std::tuple(std::string(font.face), font.points, font.bold, font.underline);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    const int height = -MulDiv(static_cast<int>(font.points * 100),
                               GetDeviceCaps(ScreenDc().get(), LOGPIXELSY), 7200);
    const std::wstring face = Wide(font.face);
    HFONT handle =
        CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    fonts_.emplace(key, GdiObject<HFONT>(handle));
    return handle;
}

COLORREF ToColorRef(forms::Colour colour) {
    if (forms::IsSystemColour(colour))
        return GetSysColor(forms::SystemColourIndex(colour));
    return RGB(forms::RedOf(colour), forms::GreenOf(colour), forms::BlueOf(colour));
}

namespace {
RECT ToRect(forms::PixelRect r) {
    return {r.left, r.top, r.right, r.bottom};
}
} // namespace

void GdiCanvas::fillRect(forms::PixelRect rect, forms::Colour colour) {
    const RECT r = ToRect(rect);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(colour)));
    FillRect(dc_, &r, brush.get());
}

void GdiCanvas::frameRect(forms::PixelRect rect, forms::Colour colour) {
    const RECT r = ToRect(rect);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(colour)));
    FrameRect(dc_, &r, brush.get());
}

// The system's own dotted rectangle, the one every focused control shows.
void GdiCanvas::drawFocusRect(forms::PixelRect rect) {
    const RECT r = ToRect(rect);
    DrawFocusRect(dc_, &r);
}

void GdiCanvas::drawPicture(const forms::Picture& picture, forms::PixelPoint at,
                            forms::PixelRect clip) {
    const auto* drawable = dynamic_cast<const GdiPicture*>(&picture);
    if (!drawable || clip.empty())
        return;
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
    drawable->render(dc_, at); // does not throw
    RestoreDC(dc_, saved);
}

void GdiCanvas::drawLine(forms::PixelPoint from, forms::PixelPoint to, forms::Colour colour) {
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ToColorRef(colour)));
    const Selection selected(dc_, pen.get());
    MoveToEx(dc_, from.x, from.y, nullptr);
    LineTo(dc_, to.x, to.y);
    SetPixel(dc_, to.x, to.y, ToColorRef(colour)); // GDI leaves the end point out
}

void GdiCanvas::drawText(forms::PixelRect box, std::string_view text,
                         const forms::TextStyle& style) {
    const std::wstring wide = Wide(text);
    RECT r = ToRect(box);
    const Selection font(dc_, fonts_.get(style.font));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, ToColorRef(style.colour));
    UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_TOP;
    if (style.alignment == forms::Alignment::Centre)
        format |= DT_CENTER;
    else if (style.alignment == forms::Alignment::Right)
        format |= DT_RIGHT;
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &r, format);
}

} // namespace sys::win32
