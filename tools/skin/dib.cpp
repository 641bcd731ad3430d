/*
 * Turns an indexed picture into the bytes of a packed DIB. The table size is checked first because
 * it decides the bits per pixel, which in turn decide the row stride and the image size in the
 * header. The buffer then grows strictly in order: header, table, rows. Index values are checked
 * only as the rows are packed, so a bad one throws midway and the caller gets no buffer at all.
 */
#include "dib.h"

#include <stdexcept>

namespace skin {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

int DibBitsPerPixel(int tableSize) {
    return tableSize <= 16 ? 4 : 8;
}

std::vector<uint8_t> PackedDib(const IndexedBitmap& bitmap) {
    const int colours = static_cast<int>(bitmap.table.size());
    if (colours == 0 || colours > 256)
        throw std::invalid_argument("a bitmap's colour table holds 1 to 256 colours");
    if (bitmap.indices.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
        throw std::invalid_argument("one index a pixel");
    const int bits = DibBitsPerPixel(colours);
    // Rounds a row up to whole 32-bit words: 9 pixels at 4 bits are 36 bits, (36 + 31) / 32 gives
    // 2 words, so 8 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(bitmap.width) * bits + 31) / 32) * 4;

    std::vector<uint8_t> out;
    Put32(out, kDibHeaderSize);
    Put32(out, static_cast<uint32_t>(bitmap.width));
    Put32(out, static_cast<uint32_t>(bitmap.height)); // positive: bottom row first
    Put16(out, 1);                                    // planes
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0); // BI_RGB
    Put32(out, stride * static_cast<uint32_t>(bitmap.height));
    Put32(out, 0); // no physical resolution: the art is in screen pixels
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(colours)); // the table as the GIF has it
    Put32(out, 0);
    for (uint32_t rgb : bitmap.table)
        Put32(out, rgb & 0xFFFFFF); // RGBQUAD: blue, green, red, zero

    for (int y = bitmap.height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        // The zero fill supplies the row's padding and clears both nibbles, which the OR below
        // relies on.
        out.resize(rowStart + stride, 0);
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t index = bitmap.indices[static_cast<size_t>(y) * bitmap.width + x];
            if (index >= colours)
                throw std::invalid_argument("an index outside the colour table");
            if (bits == 8)
                out[rowStart + x] = index;
            else // the left pixel in the high nibble
                out[rowStart + x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
    }
    return out;
}

} // namespace skin
