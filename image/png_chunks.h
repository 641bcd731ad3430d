// The gate's walk of a PNG: the header chunk first, sane; then every chunk
// whole up to the closing one, with image data among them. A file cut short
// fails here, before any decoder sees it; what the compressed data holds is
// the decoder's to judge.
#pragma once

#include "image/picture_check.h"

#include <cstdint>
#include <string_view>

namespace image {

inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

PictureCheck CheckPng(std::string_view bytes, std::uint64_t maxPixels);

} // namespace image
