// Little-endian output for the Windows file formats.
#pragma once

#include <cstdint>
#include <vector>

namespace skin {

inline void Put16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// BITMAPINFOHEADER of an icon or cursor image: the height counts the colour
// rows and the mask rows together.
inline void PutBitmapHeader(std::vector<uint8_t>& out, int size, int bits, uint32_t imageBytes) {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(size));
    Put32(out, static_cast<uint32_t>(2 * size));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0); // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
}

// Bytes in one row of a bitmap, padded to whole 32-bit words.
constexpr int RowBytes(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

} // namespace skin
