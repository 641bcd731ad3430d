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

} // namespace sys::testing
