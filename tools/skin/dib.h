// The skin's pictures in the form GDI draws without decoding: a packed
// device-independent bitmap (a BITMAPINFOHEADER, the colour table, then the
// pixels' indices, bottom row first, each row padded to four bytes), 4 bits
// a pixel for tables of up to 16 colours and 8 bits otherwise, uncompressed.
// Built from the GIFs of ui/skin/ when the Windows program is built.
#pragma once

#include <cstdint>
#include <vector>

namespace skin {

struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> table;  // 0xRRGGBB, at most 256 colours
    std::vector<uint8_t> indices; // one per pixel, row by row, top first
};

constexpr int kDibHeaderSize = 40; // sizeof(BITMAPINFOHEADER)

int DibBitsPerPixel(int tableSize);
// Throws std::invalid_argument for a table of more than 256 colours or an
// index outside the table.
std::vector<uint8_t> PackedDib(const IndexedBitmap& bitmap);

} // namespace skin
