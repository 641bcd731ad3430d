#include "sys/forms/control.h"

#include "base/rounding.h"
#include "sys/forms/errors.h"

#include <algorithm>

namespace sys::forms {
namespace {

// The single-line border of a highlighted image: the skin's dark slate.
constexpr base::Colour kImageBorderColour = base::Rgb(0x39, 0x59, 0x62);

} // namespace

Control::Control(ControlOwner& owner, int index, const ControlDesign& design, PictureRef picture)
    : owner_(&owner), index_(index), design_(&design), visible_(design.visible),
      borderStyle_(design.borderStyle), backColour_(design.backColour),
      underline_(design.font.underline), picture_(std::move(picture)),
      left_(static_cast<float>(design.left)), top_(static_cast<float>(design.top)),
      width_(static_cast<float>(design.width)), height_(static_cast<float>(design.height)) {
    takePictureSize();
}

void Control::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    changed(pixelBounds());
}

void Control::setBorderStyle(int style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    changed(pixelBounds());
}

void Control::setBackColour(base::Colour colour) {
    if (colour == backColour_)
        return;
    backColour_ = colour;
    changed(pixelBounds());
}

void Control::setFontUnderline(bool underline) {
    if (underline == underline_)
        return;
    underline_ = underline;
    changed(pixelBounds());
}

void Control::setPicture(PictureRef picture) {
    if (picture == picture_)
        return;
    const base::PixelRect before = pixelBounds();
    picture_ = std::move(picture);
    takePictureSize();
    changed(before);
}

void Control::takePictureSize() {
    // An image that loses its picture keeps its last size. At 15 twips per pixel, a picture 40
    // pixels wide gives a width of 600.
    if (kind() != ControlKind::Image || !picture_)
        return;
    width_ = static_cast<float>(picture_->size().width) * tppX();
    height_ = static_cast<float>(picture_->size().height) * tppY();
}

float Control::left() const {
    return owner_ ? owner_->scaleX(left_, kScaleTwips, owner_->scaleMode()) : left_;
}
float Control::top() const {
    return owner_ ? owner_->scaleY(top_, kScaleTwips, owner_->scaleMode()) : top_;
}
float Control::width() const {
    return owner_ ? owner_->scaleX(width_, kScaleTwips, owner_->scaleMode()) : width_;
}
float Control::height() const {
    return owner_ ? owner_->scaleY(height_, kScaleTwips, owner_->scaleMode()) : height_;
}

void Control::setLeft(float value) {
    const float twips = owner_ ? owner_->scaleX(value, owner_->scaleMode(), kScaleTwips) : value;
    if (twips == left_)
        return;
    const base::PixelRect before = pixelBounds();
    left_ = twips;
    changed(before);
}

void Control::setTop(float value) {
    const float twips = owner_ ? owner_->scaleY(value, owner_->scaleMode(), kScaleTwips) : value;
    if (twips == top_)
        return;
    const base::PixelRect before = pixelBounds();
    top_ = twips;
    changed(before);
}

// A control of an unloaded window keeps its values at the standard scale.
float Control::tppX() const {
    return owner_ ? owner_->twipsPerPixelX() : 15.0f;
}
float Control::tppY() const {
    return owner_ ? owner_->twipsPerPixelY() : 15.0f;
}

base::PixelRect Control::rectPixels() const {
    const int x = base::RoundToInt32(left_ / tppX());
    const int y = base::RoundToInt32(top_ / tppY());
    if (kind() == ControlKind::Image && picture_)
        return base::PixelRect::At(x, y, picture_->size().width, picture_->size().height);
    return base::PixelRect::At(x, y, base::RoundToInt32(width_ / tppX()),
                               base::RoundToInt32(height_ / tppY()));
}

std::pair<base::PixelPoint, base::PixelPoint> Control::lineEnds() const {
    return {{base::RoundToInt32(left_ / tppX()), base::RoundToInt32(top_ / tppY())},
            {base::RoundToInt32(design_->x2 / tppX()), base::RoundToInt32(design_->y2 / tppY())}};
}

base::PixelRect Control::pixelBounds() const {
    if (kind() != ControlKind::Line)
        return rectPixels();
    const auto [a, b] = lineEnds();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

bool Control::hitTest(base::PixelPoint at) const {
    if (!visible_)
        return false;
    if (kind() != ControlKind::Image && kind() != ControlKind::Label)
        return false; // shapes and lines let the pointer through
    return rectPixels().contains(at);
}

bool Control::hides(base::PixelRect area) const {
    if (!visible_ || kind() != ControlKind::Image || !picture_)
        return false;
    const base::PixelRect rect = rectPixels();
    return picture_->hides({rect.left, rect.top}, area);
}

void Control::paint(Canvas& canvas, base::PixelRect dirty) const {
    if (!visible_)
        return;
    const base::PixelRect rect = pixelBounds();
    if (!rect.intersects(dirty))
        return;
    switch (kind()) {
    case ControlKind::Image:
        if (picture_)
            canvas.drawPicture(*picture_, {rect.left, rect.top},
                               base::PixelRect::Intersection(rect, dirty));
        if (borderStyle_ == 1)
            canvas.frameRect(rect, kImageBorderColour);
        break;
    case ControlKind::Label: {
        canvas.fillRect(rect, backColour_);
        FontDesign font = design_->font;
        font.underline = underline_;
        canvas.drawText(
            rect, design_->caption,
            {.font = font, .colour = design_->foreColour, .alignment = design_->alignment});
        break;
    }
    case ControlKind::Shape:
        canvas.frameRect(rect, design_->foreColour);
        break;
    case ControlKind::Line: {
        const auto [from, to] = lineEnds();
        canvas.drawLine(from, to, design_->foreColour);
        break;
    }
    }
}

void Control::changed(base::PixelRect before) {
    if (!owner_)
        return;
    const base::PixelRect after = pixelBounds();
    owner_->invalidate(before);
    if (after != before)
        owner_->invalidate(after);
}

} // namespace sys::forms
