// Hands a file to its format's decoder and keeps what every decoder shares.
#include "image/decode/decode.h"

#include "image/decode/decoders.h"

#include <cstring>
#include <new>

namespace image::decode {

Decoded Decode(std::string_view bytes, Format format, int fitSide, std::uint64_t maxPixels) {
    switch (format) {
    case Format::Jpeg:
        return detail::DecodeJpeg(bytes, fitSide, maxPixels);
    case Format::Png:
        return detail::DecodePng(bytes, maxPixels);
    case Format::WebP:
        return detail::DecodeWebP(bytes, maxPixels);
    case Format::Bmp:
        return detail::DecodeBmp(bytes, maxPixels);
    }
    // Only a value outside the enumerators gets here; the result is Damaged, without a header.
    return {};
}

std::optional<Header> ReadHeader(std::string_view bytes, Format format) {
    // A bound of no pixels stops every decoder right after the header.
    return Decode(bytes, format, 0, 0).header;
}

int JpegScaleDenominator(int width, int height, int fitSide) {
    if (fitSide <= 0) {
        return 1;
    }
    // Compared as long long, since fitSide times 8 may not fit an int. For 4000 x 3000 and a side
    // of 900, 8 needs 7200 and fails, 4 needs 3600 and is chosen.
    const long long longer = width > height ? width : height;
    for (int denominator : {8, 4, 2}) {
        if (longer >= static_cast<long long>(fitSide) * denominator) {
            return denominator;
        }
    }
    return 1;
}

namespace detail {

// Both sides must already be positive: a negative one would become a huge count in the cast.
bool Allocate(Picture& picture, int width, int height) noexcept {
    try {
        picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              0);
    } catch (const std::bad_alloc&) {
        picture = {};
        return false;
    }
    picture.width = width;
    picture.height = height;
    return true;
}

void RgbaBytesToArgb(Picture& picture, std::size_t count) noexcept {
    auto* bytes = reinterpret_cast<unsigned char*>(picture.pixels.data());
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = bytes + i * 4;
        const std::uint32_t argb = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                   (std::uint32_t{p[1]} << 8) | p[2];
        // The pixel's four bytes were all read before this overwrites them. Bytes 10 20 30 FF
        // (hex) become the value 0xFF102030, stored in the machine's own byte order.
        std::memcpy(bytes + i * 4, &argb, 4);
    }
}

// The signs are tested first, so the casts see only positive sides. With maxPixels 0 nothing
// passes, which ReadHeader relies on.
bool WithinBounds(int width, int height, std::uint64_t maxPixels) noexcept {
    return width > 0 && height > 0 &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= maxPixels;
}

} // namespace detail
} // namespace image::decode
