// Each opaque pixel of a picture given its palette entry, with error
// diffusion; transparent pixels take the transparent index. Internal to the
// quantiser.
#pragma once

#include "image/image.h"
#include "image/quantise_palette.h"

#include <cstdint>
#include <vector>

namespace image::quantiser {

// indices holds one index a pixel. palette.entries are the opaque entries
// only; transparent is the index for transparent pixels (unused when none).
// Bands of rows run side by side on the parallel's threads; the indices are
// the same on any number of them.
void Remap(const Picture& picture, const Palette& palette, int transparent,
           std::vector<std::uint8_t>& indices, base::Parallel& parallel);

} // namespace image::quantiser
