// The gate's walk of a GIF: every block complete, at least one image, a
// colour table for each image, and its size, frames, extension blocks and
// sub-blocks within the bounds of image/picture_check.h. The same walk reads
// bytes in memory or a file taken in pieces.
#pragma once

#include "image/byte_reader.h"
#include "image/picture_check.h"

#include <cstdint>
#include <string_view>

namespace image {

// Whether a file that starts so is a GIF.
bool IsGifStart(std::string_view start);

// What a GIF's bytes are for the decoder (ExaminePicture's answer for a GIF).
PictureCheck CheckGif(std::string_view bytes);

// What a GIF of `length` bytes, read from its first byte in pieces, is for
// the decoder: what CheckGif says of the same bytes, with no more than a
// piece of them in memory at once. A file that ends early is no picture.
PictureCheck ExamineGifPieces(std::uint64_t length, const NextPiece& next);

} // namespace image
