// Picture files as bytes, for tests: whole in structure, so that the picture
// gate and the test backend take them, with a few pixel bytes that no test
// reads.
#pragma once

#include <string>

namespace sys::testing {

// A GIF89a of width x height pixels with a two-colour global table and one
// image; or several frames of the full size, each after as many graphic
// control extensions as asked.
std::string GifBytes(int width, int height, int frames = 1, int extensionsPerFrame = 0);

// A PNG's chunks (header, one image data chunk, end) for width x height
// pixels of the colour type given (6: with alpha); the data and the check
// sums are not real, so only the structure is whole.
std::string PngBytes(int width, int height, int colourType = 6, int depth = 8);

} // namespace sys::testing
