// Any decoded picture made into a GIF: the messenger draws nothing else. The
// decoders (image/decode/) read PNG, JPEG, BMP and WebP; this turns their
// pixels into at most 256 colours and writes a GIF89a of the picture's own
// size. Portable: no OS calls, so that it is tested and measured natively.
//
// Quantise keeps a picture of few colours exactly as it is (screenshots,
// icons) and gives a photograph the palette that loses least, spreading what
// each pixel loses to its neighbours. EncodeGif writes one frame, LZW
// compressed, with the transparent colour marked.
#pragma once

#include "base/parallel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace image {

// A decoded picture: rows top to bottom, each pixel 0xAARRGGBB (GDI+'s
// PixelFormat32bppARGB, not premultiplied). pixels.size() is width * height.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A picture of palette indices, rows top to bottom. transparent is the index
// that stands for no colour, or -1 when every pixel has one.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::array<std::uint8_t, 3>> palette; // red, green, blue
    int transparent = -1;
};

// A pixel whose alpha is below this is transparent; any other is opaque, its
// alpha ignored.
inline constexpr std::uint32_t kOpaqueAlpha = 128;

// At most 256 palette entries, the transparent one included when any pixel is
// transparent. When the picture's colours fit in that, each pixel keeps its
// exact colour; otherwise the palette is chosen for the least squared error in
// RGB and the error of each pixel is diffused to its neighbours.
// Throws std::invalid_argument when pixels.size() is not width * height or a
// side is negative; a picture of no pixels gives one of none. Its loops run
// side by side on the given threads, and give the same result on any number.
IndexedPicture Quantise(const Picture& picture, base::Parallel& parallel);
IndexedPicture Quantise(const Picture& picture); // on the calling thread

// A complete GIF89a file of one frame: the logical screen is the picture, the
// palette is the global colour table (padded to a power of two), the
// transparent index is marked in a graphic control extension. Throws
// std::invalid_argument for an empty picture, a side beyond 65535, indices that
// do not match the size or reach past the palette, or more than 256 entries.
std::vector<std::uint8_t> EncodeGif(const IndexedPicture& picture);

} // namespace image
