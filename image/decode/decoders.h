// The decoders behind Decode, one per format, and what they share. Each
// library reports errors by a jump out of its own code (setjmp/longjmp), so
// each decoder keeps the jump and everything it touches after it in plain
// structs, and the picture's vector outside the jumping function: a jump
// over a C++ destructor would skip it.
#pragma once

#include "image/decode/decode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace image::decode::detail {

Decoded DecodeJpeg(std::string_view bytes, int fitSide, std::uint64_t maxPixels);
Decoded DecodePng(std::string_view bytes, std::uint64_t maxPixels);
Decoded DecodeWebP(std::string_view bytes, std::uint64_t maxPixels);
Decoded DecodeBmp(std::string_view bytes, std::uint64_t maxPixels);

// Sizes the picture to width x height, or leaves it empty and returns false
// when the memory cannot be had.
bool Allocate(Picture& picture, int width, int height) noexcept;

// Turns `count` pixels stored as bytes R, G, B, A (in the picture's own
// memory, from its first pixel) into 0xAARRGGBB values, in place.
void RgbaBytesToArgb(Picture& picture, std::size_t count) noexcept;

// Whether width x height is a picture that may be decoded: both sides
// positive and the pixels no more than maxPixels.
bool WithinBounds(int width, int height, std::uint64_t maxPixels) noexcept;

} // namespace image::decode::detail
