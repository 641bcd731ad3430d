// How much each pixel weighs in the choice of a palette: the calm areas of a
// photograph (a sky, a cheek, a wall) more than its busy ones. Internal to the
// quantiser.
#pragma once

#include "base/parallel.h"
#include "image/image.h"

#include <cstdint>
#include <vector>

namespace image::quantiser {

// The most a pixel weighs; the least is 1.
constexpr int kMostWeight = 8;

// One weight a pixel, from 1 to kMostWeight: side by side on the given
// threads, the same on any number, or on the calling thread.
std::vector<std::uint8_t> Importance(const Picture& picture, base::Parallel& parallel);
std::vector<std::uint8_t> Importance(const Picture& picture);

} // namespace image::quantiser
