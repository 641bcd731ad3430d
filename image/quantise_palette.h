// The quantiser's palette for a picture of more colours than fit: at most the
// given number of entries, each a different colour, chosen for the least
// squared error in RGB over the opaque pixels, the calm ones weighing more. Internal to the
// quantiser.
#pragma once

#include "image/image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace image::quantiser {

using Rgb = std::array<std::uint8_t, 3>;

struct Palette {
    std::vector<Rgb> entries; // no two alike
    // The root mean square distance, in levels, from a pixel to its nearest
    // entry, each pixel weighed as the palette weighs it: the picture's
    // typical error, which the diffusion measures large errors against.
    double typicalError = 0;
};

// The picture must have at least one opaque pixel.
Palette ChoosePalette(const Picture& picture, std::size_t colours, base::Parallel& parallel);

} // namespace image::quantiser
