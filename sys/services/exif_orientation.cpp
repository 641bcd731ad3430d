#include "sys/services/exif_orientation.h"

#include <cstdint>

namespace sys {
namespace {

constexpr int kAsStored = 1;
constexpr std::uint16_t kOrientationTag = 0x0112;

std::uint32_t Number(std::string_view bytes, std::size_t at, int size, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

// The orientation in the first directory of an Exif block's TIFF data.
int TiffOrientation(std::string_view tiff) {
    if (tiff.size() < 8 || !(tiff.starts_with("MM") || tiff.starts_with("II")))
        return kAsStored;
    const bool big = tiff[0] == 'M';
    if (Number(tiff, 2, 2, big) != 42)
        return kAsStored;
    const std::uint32_t directory = Number(tiff, 4, 4, big);
    if (directory > tiff.size() - 2)
        return kAsStored;
    const std::uint32_t entries = Number(tiff, directory, 2, big);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t{i} * 12;
        if (entry + 12 > tiff.size())
            break;
        if (Number(tiff, entry, 2, big) != kOrientationTag)
            continue;
        // A SHORT, held in the entry's first two value bytes.
        const std::uint32_t type = Number(tiff, entry + 2, 2, big);
        const std::uint32_t value = Number(tiff, entry + 8, 2, big);
        return type == 3 && value >= 1 && value <= 8 ? static_cast<int>(value) : kAsStored;
    }
    return kAsStored;
}

} // namespace

int JpegOrientation(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8"))
        return kAsStored;
    std::size_t at = 2;
    // The Exif block comes among the markers before the image data.
    while (at + 4 <= bytes.size() && static_cast<std::uint8_t>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const std::uint32_t length = Number(bytes, at + 2, 2, true);
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        const std::string_view data = bytes.substr(at + 4, length - 2);
        if (marker == 0xE1 && data.starts_with(std::string_view("Exif\0\0", 6)))
            return TiffOrientation(data.substr(6));
        at += 2 + length;
    }
    return kAsStored;
}

} // namespace sys
