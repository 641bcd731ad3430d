// The gate's look at a BMP: its headers complete, its size within the bounds
// given, a depth and a compression Windows knows, and every row of a plain
// one in the file.
#pragma once

#include "image/picture_check.h"

#include <cstdint>
#include <string_view>

namespace image {

PictureCheck CheckBmp(std::string_view bytes, std::uint64_t maxPixels);

} // namespace image
