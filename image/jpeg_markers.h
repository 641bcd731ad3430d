// A JPEG's markers, walked once for everyone who reads them: the gate (its
// frame header's size and its count of scans) and the Exif reader (the APP1
// segment that says which way up the photo is).
#pragma once

#include "image/picture_check.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace image {

inline constexpr std::uint8_t kJpegStartOfScan = 0xDA;
inline constexpr std::uint8_t kJpegApp1 = 0xE1;

// Hands visit each segment with a length after the start of image, in file
// order: its marker and its data (after the length). Fill bytes and the
// markers without a length (restarts, TEM) are passed over, and so is the
// entropy-coded data after each scan's header. The walk ends at the end of
// image, at a byte that starts no marker, at a segment the file cuts short,
// or when visit answers false; what follows is the decoder's to judge.
void WalkJpegMarkers(std::string_view bytes,
                     const std::function<bool(std::uint8_t marker, std::string_view data)>& visit);

// The gate's look at a JPEG: the frame header's size within the bounds
// given, then every scan counted to the end of the file.
PictureCheck CheckJpeg(std::string_view bytes, std::uint64_t maxPixels);

} // namespace image
