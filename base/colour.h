// Colours as window properties carry them: &H00BBGGRR& (red in the low byte).
// A value with the high bit set names a system colour by its index instead.
#pragma once

#include <cstdint>

namespace base {

using Colour = uint32_t;

constexpr Colour kSystemColourFlag = 0x80000000u;

constexpr bool IsSystemColour(Colour c) {
    return (c & kSystemColourFlag) != 0;
}
constexpr int SystemColourIndex(Colour c) {
    return static_cast<int>(c & 0xFFu);
}

constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr uint8_t RedOf(Colour c) {
    return c & 0xFF;
}
constexpr uint8_t GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr uint8_t BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

} // namespace base
