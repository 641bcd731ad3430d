#include "image/orientation.h"

#include <cstddef>
#include <utility>

namespace image {

Picture Oriented(Picture picture, int orientation) {
    if (orientation < 2 || orientation > 8)
        return picture;
    const std::size_t w = static_cast<std::size_t>(picture.width);
    const std::size_t h = static_cast<std::size_t>(picture.height);
    // Orientations 5 to 8 swap the sides.
    const bool swaps = orientation >= 5;
    const std::size_t outWidth = swaps ? h : w;
    Picture out;
    out.width = swaps ? picture.height : picture.width;
    out.height = swaps ? picture.width : picture.height;
    out.pixels.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            // Where the stored pixel (x, y) is shown.
            std::size_t toX = x, toY = y;
            switch (orientation) {
            case 2: // mirrored
                toX = w - 1 - x;
                break;
            case 3: // upside down
                toX = w - 1 - x;
                toY = h - 1 - y;
                break;
            case 4: // mirrored, upside down
                toY = h - 1 - y;
                break;
            case 5: // mirrored, a quarter anticlockwise
                toX = y;
                toY = x;
                break;
            case 6: // a quarter clockwise
                toX = h - 1 - y;
                toY = x;
                break;
            case 7: // mirrored, a quarter clockwise
                toX = h - 1 - y;
                toY = w - 1 - x;
                break;
            case 8: // a quarter anticlockwise
                toX = y;
                toY = w - 1 - x;
                break;
            }
            out.pixels[toY * outWidth + toX] = picture.pixels[y * w + x];
        }
    }
    return out;
}

} // namespace image
