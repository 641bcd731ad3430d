/*
 * Paints rectangles, lines, text, pictures and focus marks for the runtime into a GDI device
 * context the canvas borrows and does not release. Colours pass through one conversion to GDI's
 * form. Pens and brushes last for a single call, while fonts come from a cache held by reference,
 * which must outlive the canvas. A selection is declared after the pen or brush it selects, so the
 * context has its old object back before the new one is deleted.
 */
#include "sys/win32/gdi_canvas.h"

#include "sys/forms/scaled_canvas.h"
#include "sys/win32/gdi_picture.h"
#include "sys/win32/wide.h"

#include <vector>

namespace sys::win32 {

HFONT FontCache::get(const forms::FontDesign& font) {
    // The key holds the unrounded size, so 8 and 8.25 points are separate entries. The height
    // below is negative to ask for character height, not cell height: 12 points give 1200 * 96 /
    // 7200 = 16, passed as -16.
    const auto key = std::tuple(std::string(font.face), font.points, font.bold, font.underline);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    // Points at 96 pixels an inch: the device factor is already in them.
    const int height = -MulDiv(static_cast<int>(font.points * 100), 96, 7200);
    const std::wstring face = Wide(font.face);
    HFONT handle =
        CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    // The map takes ownership; callers borrow the handle, must not delete it, and can use it while
    // the cache lives.
    fonts_.emplace(key, GdiObject<HFONT>(handle));
    return handle;
}

COLORREF ToColorRef(base::Colour colour) {
    // System colours are looked up on each call, so a changed colour scheme shows at the next
    // paint.
    if (base::IsSystemColour(colour))
        return GetSysColor(base::SystemColourIndex(colour));
    return RGB(base::RedOf(colour), base::GreenOf(colour), base::BlueOf(colour));
}

namespace {

RECT ToRect(base::PixelRect r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Black and white squares, `cell` pixels a side, alternating: one period.
GdiObject<HBITMAP> CheckerBitmap(int cell) {
    const int side = 2 * cell;
    // With cell 9, side is 18 and (18 + 15) / 16 gives 2 words, so 4 bytes a row.
    const int stride = ((side + 15) / 16) * 2; // monochrome rows are whole words
    std::vector<unsigned char> bits(static_cast<size_t>(stride * side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x / cell + y / cell) % 2 == 0)
                bits[static_cast<size_t>(y * stride + x / 8)] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
    return GdiObject<HBITMAP>(CreateBitmap(side, side, 1, 1, bits.data()));
}

} // namespace

void GdiCanvas::fillRect(base::PixelRect rect, base::Colour colour) {
    const RECT r = ToRect(rect);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(colour)));
    FillRect(dc_, &r, brush.get());
}

void GdiCanvas::frameRect(base::PixelRect rect, base::Colour colour) {
    const RECT r = ToRect(rect);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(colour)));
    FrameRect(dc_, &r, brush.get());
}

// The system's own dotted rectangle, the one every focused control shows;
// enlarged, the same inverted checker with square dots as wide as its lines.
void GdiCanvas::drawFocusRect(base::PixelRect rect, int thickness) {
    const RECT r = ToRect(rect);
    if (thickness == 1) {
        DrawFocusRect(dc_, &r);
        return;
    }
    // In anything smaller, opposite strips would overlap, and pixels inverted twice return to what
    // they were.
    if (rect.width() < 2 * thickness || rect.height() < 2 * thickness)
        return;
    const GdiObject<HBITMAP> pattern = CheckerBitmap(thickness);
    const GdiObject<HBRUSH> brush(pattern ? CreatePatternBrush(pattern.get()) : nullptr);
    if (!brush)
        return;
    // The checker starts at the client area's origin wherever the back
    // buffer begins, so that a repaint of part of it matches the rest.
    POINT origin = {};
    GetViewportOrgEx(dc_, &origin);
    const int period = 2 * thickness;
    // The % operator keeps the sign, hence the added period: with thickness 2 and origin -6, -6 %
    // 4 is -2, which becomes 2. The origin must be set before the brush is selected to apply to
    // it.
    SetBrushOrgEx(dc_, ((origin.x % period) + period) % period,
                  ((origin.y % period) + period) % period, nullptr);
    const Selection selected(dc_, brush.get());
    const int t = thickness;
    PatBlt(dc_, r.left, r.top, r.right - r.left, t, PATINVERT);
    PatBlt(dc_, r.left, r.bottom - t, r.right - r.left, t, PATINVERT);
    // The sides skip the corners, already inverted by the top and bottom strips: height 20 with t
    // 2 leaves 16.
    PatBlt(dc_, r.left, r.top + t, t, r.bottom - r.top - 2 * t, PATINVERT);
    PatBlt(dc_, r.right - t, r.top + t, t, r.bottom - r.top - 2 * t, PATINVERT);
}

void GdiCanvas::drawPicture(const forms::Picture& picture, base::PixelPoint at,
                            base::PixelRect clip) {
    const auto* magnified = dynamic_cast<const forms::MagnifiedPicture*>(&picture);
    // A magnified picture is only a wrapper, so its source is what gets drawn, enlarged by the
    // factor.
    const auto* drawable =
        dynamic_cast<const GdiPicture*>(magnified ? &magnified->source() : &picture);
    if (!drawable || clip.empty())
        return;
    // The narrowed clipping region must not reach later drawing, so the saved state is put back
    // afterwards.
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
    drawable->render(dc_, at, magnified ? magnified->factor() : 1); // does not throw
    RestoreDC(dc_, saved);
}

void GdiCanvas::drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) {
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ToColorRef(colour)));
    const Selection selected(dc_, pen.get());
    MoveToEx(dc_, from.x, from.y, nullptr);
    LineTo(dc_, to.x, to.y);
    SetPixel(dc_, to.x, to.y, ToColorRef(colour)); // GDI leaves the end point out
}

void GdiCanvas::drawText(base::PixelRect box, std::string_view text,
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
