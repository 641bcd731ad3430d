// The picture being drawn: a plain RGB raster, plus the colour arithmetic the
// artwork uses. Pixel (x, y) covers the square [x, x+1) x [y, y+1), so a shape
// centred on a pixel is centred on x + 0.5.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skin {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    auto operator<=>(const Rgb&) const = default;
};

// A colour written as #RRGGBB.
constexpr Rgb Hex(uint32_t rrggbb) {
    return {static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
            static_cast<uint8_t>(rrggbb)};
}

// The colour a fraction t of the way from a to b, rounded to the nearest level.
Rgb Mix(Rgb a, Rgb b, double t);

class Image {
  public:
    Image(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // Points outside the picture are ignored, so drawings may run off an edge.
    void set(int x, int y, Rgb c);
    // Lays c over the pixel with the given opacity (0 to 1).
    void blend(int x, int y, Rgb c, double opacity);

  private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Fills the rectangle whose corners are (x0, y0) and (x1, y1), both inclusive.
void FillBox(Image& image, int x0, int y0, int x1, int y1, Rgb c);

// Copies source onto target with its top-left corner at (x, y).
void Paste(Image& target, const Image& source, int x, int y);

} // namespace skin
