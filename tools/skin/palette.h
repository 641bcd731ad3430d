// Turns a drawn picture into the indexed form a GIF stores: a colour table of
// exactly the size the picture is allowed, and one index per pixel.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace skin {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> table;      // exactly the allowed size; unused entries are black
    std::vector<uint8_t> pixels; // row by row, top first
};

// A picture with no more colours than tableSize keeps every colour exactly.
// A richer one (antialiased drawings) is reduced by median cut; the colours in
// `exact` (the named colours of the artwork) then keep their exact values.
IndexedPicture Index(const Image& image, int tableSize, const std::vector<Rgb>& exact = {});

} // namespace skin
