/*
 * Implements the raster's pixel writes, all of which go through the bounds check in set, so boxes
 * and pasted pictures are clipped at the edges.
 */
#include "image.h"

#include <cmath>

namespace skin {

// Rounds each channel on its own: from 0 to 255 at t = 0.5 gives 127.5, stored as 128. t must lie
// in 0 to 1 for the result to fit a byte.
Rgb Mix(Rgb a, Rgb b, double t) {
    const auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(from + (to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Image::Image(int width, int height, Rgb background)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), background) {}

void Image::set(int x, int y, Rgb c) {
    if (contains(x, y))
        pixels_[static_cast<size_t>(y * width_ + x)] = c;
}

// The bounds test comes first because at() does no check of its own.
void Image::blend(int x, int y, Rgb c, double opacity) {
    if (contains(x, y) && opacity > 0)
        set(x, y, opacity >= 1 ? c : Mix(at(x, y), c, opacity));
}

void FillBox(Image& image, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            image.set(x, y, c);
}

void Paste(Image& target, const Image& source, int x, int y) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i)
            target.set(x + i, y + j, source.at(i, j));
}

} // namespace skin
