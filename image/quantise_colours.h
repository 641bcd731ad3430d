// The colours of a picture's opaque pixels, each once with how many pixels
// have it: what the palette is chosen and refined over. Internal to the
// quantiser.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <vector>

namespace image::quantiser {

struct ColourCount {
    std::uint32_t rgb;   // 0xRRGGBB
    std::uint32_t count; // pixels of this colour; a picture has fewer than 2^32
};

// In ascending order of rgb, none twice; empty when no pixel is opaque.
std::vector<ColourCount> CountColours(const Picture& picture);

} // namespace image::quantiser
