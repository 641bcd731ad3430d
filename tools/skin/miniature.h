// Pieces the command tiles share: a miniature of the messenger's contact-list
// window, and round swatches of background stripes.
#pragma once

#include "image.h"
#include "shapes.h"

#include <vector>

namespace skin {

// One band of a stripe pattern: its colour and its share of the height.
struct Stripe {
    Rgb colour;
    double share;
};

// The skin's own stripes: teal, a yellow line, grey, cyan.
const std::vector<Stripe>& SkinStripes();

// Draws the miniature window with its shadow inside columns 5-49, rows 5-76.
void DrawMessengerWindow(Image& image);

// Paints horizontal stripes inside the shape, spread over rows top to bottom.
void FillStripes(Image& image, const Shape& shape, double top, double bottom,
                 const std::vector<Stripe>& stripes);

// A round swatch of stripes with a dark rim and a soft shadow.
void DrawSwatch(Image& image, double cx, double cy, double r, const std::vector<Stripe>& stripes);

// Lays a soft dark shadow of the shape, offset down and right.
void DropShadow(Image& image, const Shape& shape, double dx, double dy, double opacity);

} // namespace skin
