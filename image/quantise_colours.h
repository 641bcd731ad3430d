// The colours of a picture's opaque pixels, each once with how many pixels
// have it, or what they weigh together: what the palette is chosen and
// refined over. Internal to the quantiser.
#pragma once

#include "base/parallel.h"
#include "image/image.h"

#include <cstdint>
#include <vector>

namespace image::quantiser {

struct ColourCount {
    std::uint32_t rgb; // 0xRRGGBB
    // The weights of the pixels of this colour summed, or their number. A
    // picture has fewer than 2^32 pixels, or 2^29 of weights up to 8.
    std::uint32_t count;
};

// In ascending order of rgb, none twice; empty when no pixel is opaque.
// weights holds one weight a pixel, at least 1, or is empty for each pixel
// to count once. Side by side on the given threads, the same on any number,
// or on the calling thread.
std::vector<ColourCount> CountColours(const Picture& picture,
                                      const std::vector<std::uint8_t>& weights,
                                      base::Parallel& parallel);
std::vector<ColourCount> CountColours(const Picture& picture,
                                      const std::vector<std::uint8_t>& weights = {});

} // namespace image::quantiser
