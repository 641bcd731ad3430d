/*
 * Turns drawing calls in logical pixels into calls on the device canvas, with scale_ converting
 * the coordinates. Above factor 1, frames and straight lines become filled rectangles, and
 * pictures go out in a magnifying wrapper.
 */
#include "sys/forms/scaled_canvas.h"

#include <algorithm>

namespace sys::forms {

base::PixelSize MagnifiedPicture::size() const {
    const base::PixelSize s = source_.size();
    return {s.width * factor_, s.height * factor_};
}

void ScaledCanvas::fillRect(base::PixelRect rect, base::Colour colour) {
    device_.fillRect(scale_.toDevice(rect), colour);
}

void ScaledCanvas::frameRect(base::PixelRect rect, base::Colour colour) {
    const int f = scale_.factor();
    if (f == 1) {
        device_.frameRect(rect, colour);
        return;
    }
    // Without this, a rectangle with height but no width would still get its side strips.
    if (rect.empty())
        return;
    const base::PixelRect r = scale_.toDevice(rect);
    // Top and bottom take the corners and the sides fit between: at factor 2, a device frame 8
    // high has strips at 0 to 2 and 6 to 8, and sides from 2 to 6.
    device_.fillRect({r.left, r.top, r.right, r.top + f}, colour);
    device_.fillRect({r.left, r.bottom - f, r.right, r.bottom}, colour);
    device_.fillRect({r.left, r.top + f, r.left + f, r.bottom - f}, colour);
    device_.fillRect({r.right - f, r.top + f, r.right, r.bottom - f}, colour);
}

void ScaledCanvas::drawPicture(const Picture& picture, base::PixelPoint at, base::PixelRect clip) {
    const int f = scale_.factor();
    if (f == 1) {
        device_.drawPicture(picture, at, clip);
        return;
    }
    // The wrapper lives only until this call returns, and refers to picture without copying it.
    device_.drawPicture(MagnifiedPicture(picture, f), scale_.toDevice(at), scale_.toDevice(clip));
}

// Both ends are drawn. The runtime's lines run along an axis; a slanting one
// is drawn as factor parallel lines.
void ScaledCanvas::drawLine(base::PixelPoint from, base::PixelPoint to, base::Colour colour) {
    const int f = scale_.factor();
    if (f == 1) {
        device_.drawLine(from, to, colour);
        return;
    }
    if (from.x == to.x || from.y == to.y) {
        // Right and bottom are exclusive, hence the + 1: (6,5) to (2,5) covers x 2 to 7 and y 5 to
        // 6, at factor 2 x 4 to 14 and y 10 to 12.
        const base::PixelRect covered = {std::min(from.x, to.x), std::min(from.y, to.y),
                                         std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
        device_.fillRect(scale_.toDevice(covered), colour);
        return;
    }
    const base::PixelPoint a = scale_.toDevice(from);
    const base::PixelPoint b = scale_.toDevice(to);
    for (int i = 0; i < f; ++i)
        device_.drawLine({a.x + i, a.y}, {b.x + i, b.y}, colour);
}

void ScaledCanvas::drawText(base::PixelRect box, std::string_view text, const TextStyle& style) {
    // Only the font size changes, on a copy, so the caller's style stays logical.
    TextStyle scaled = style;
    scaled.font.points = style.font.points * static_cast<float>(scale_.factor());
    device_.drawText(scale_.toDevice(box), text, scaled);
}

void ScaledCanvas::drawFocusRect(base::PixelRect rect, int thickness) {
    device_.drawFocusRect(scale_.toDevice(rect), thickness * scale_.factor());
}

} // namespace sys::forms
