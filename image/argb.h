// The parts of a pixel 0xAARRGGBB, as image::Picture stores it.
#pragma once

#include "image/image.h"

#include <cstdint>

namespace image {

constexpr std::uint32_t Red(std::uint32_t argb) {
    return (argb >> 16) & 0xFF;
}
constexpr std::uint32_t Green(std::uint32_t argb) {
    return (argb >> 8) & 0xFF;
}
constexpr std::uint32_t Blue(std::uint32_t argb) {
    return argb & 0xFF;
}
// Drawn as it is: alpha at kOpaqueAlpha or above. Any other is transparent.
constexpr bool Opaque(std::uint32_t argb) {
    return (argb >> 24) >= kOpaqueAlpha;
}

} // namespace image
