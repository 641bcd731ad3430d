// Picture files as bytes, for tests: whole in structure, so that the picture
// gate and the test backend take them, with a few pixel bytes that no test
// reads.
#pragma once

#include <string>

namespace sys::testing {

// A GIF89a of width x height pixels with a two-colour global table and one image.
std::string GifBytes(int width, int height);

} // namespace sys::testing
