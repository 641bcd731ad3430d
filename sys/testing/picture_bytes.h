// Picture files as bytes, for tests: GIFs whole to their last pixel, so
// that the picture gate takes them; PNGs whole in structure only, for a
// faked decoder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sys::testing {

// A GIF89a of width x height pixels with a two-colour global table and one
// image of its first colour, every frame whole to its last pixel; or several
// frames of the full size, each after as many graphic control extensions as
// asked.
std::string GifBytes(int width, int height, int frames = 1, int extensionsPerFrame = 0);

// A GIF of 2 x 2 pixels whose image follows a comment of `subBlocks`
// sub-blocks of `length` bytes each.
std::string GifWithComment(std::uint32_t subBlocks, std::uint8_t length);

// A JPEG's markers for width x height pixels in `scans` scans, each a scan
// header and a few bytes of data with a stuffed zero, a restart marker and
// fill bytes among them: whole in structure only, for the gate.
std::string JpegBytes(int width, int height, int scans = 1);

// The start of an ISO base media file (HEIF, AVIF, MP4): its "ftyp" box
// with these brands, the major one first, then a little of a "meta" box.
std::string MediaFileBytes(std::string_view major,
                           std::initializer_list<std::string_view> compatible);

// A PNG's chunks (header, one image data chunk, end) for width x height
// pixels of the colour type given (6: with alpha); the data and the check
// sums are not real, so only the structure is whole.
std::string PngBytes(int width, int height, int colourType = 6, int depth = 8);

} // namespace sys::testing
