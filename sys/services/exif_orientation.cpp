/*
 * Finds the Exif orientation in a JPEG or WebP file without decoding its pixels. ExifOrientation
 * picks a walker by the picture's kind; the walker steps from one length-prefixed block to the
 * next until it meets the Exif block, and hands the TIFF data inside to TiffOrientation. Where a
 * walk cannot go on, the answer is 1, as stored.
 */
#include "sys/services/exif_orientation.h"

#include <algorithm>
#include <cstdint>

namespace sys {
namespace {

constexpr int kAsStored = 1;
constexpr std::uint16_t kOrientationTag = 0x0112;
// The length is spelled out because the text would otherwise end at its first code 0.
constexpr std::string_view kExifStart("Exif\0\0", 6);

// Takes at most 4 bytes, which the caller has checked to lie within bytes. Little-endian ones are
// read from the last back, so 12 01 gives 0x0112.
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
    // The entry count needs two bytes; the size is at least 8 here, so the subtraction cannot
    // wrap.
    if (directory > tiff.size() - 2)
        return kAsStored;
    const std::uint32_t entries = Number(tiff, directory, 2, big);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the count: with the directory at 8, the second starts at 8 +
        // 2 + 12 = 22.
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
        // The length counts its own two bytes but not the marker's: 16 means 14 bytes of data and
        // the next marker 18 bytes on.
        const std::uint32_t length = Number(bytes, at + 2, 2, true);
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        const std::string_view data = bytes.substr(at + 4, length - 2);
        // Other data can come under the same marker, so a block without the Exif start is passed
        // over.
        if (marker == 0xE1 && data.starts_with(kExifStart))
            return TiffOrientation(data.substr(kExifStart.size()));
        at += 2 + length;
    }
    return kAsStored;
}

int WebpOrientation(std::string_view bytes) {
    // RIFF, its size, WEBP, then chunks: a type, a little-endian size, the
    // data and a byte of padding after odd sizes. VP8X comes first.
    constexpr std::uint8_t kExifFlag = 0x08;
    if (bytes.size() < 21 || !bytes.starts_with("RIFF") || bytes.substr(8, 8) != "WEBPVP8X" ||
        (static_cast<std::uint8_t>(bytes[20]) & kExifFlag) == 0)
        return kAsStored;
    // The RIFF size counts from byte 8. The walk stops at the nearer of that end and the real one,
    // and 64 bits keep the sum from wrapping.
    const auto end = static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes.size(), 8 + std::uint64_t{Number(bytes, 4, 4, false)}));
    std::size_t at = 12;
    while (at + 8 <= end) {
        const std::uint32_t size = Number(bytes, at + 4, 4, false);
        // The loop's condition keeps this subtraction from going below zero.
        if (size > end - at - 8)
            break;
        if (bytes.substr(at, 4) == "EXIF") {
            // Some writers put JPEG's Exif start before the TIFF data.
            std::string_view tiff = bytes.substr(at + 8, size);
            if (tiff.starts_with(kExifStart))
                tiff.remove_prefix(kExifStart.size());
            return TiffOrientation(tiff);
        }
        // A chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + std::size_t{size} + (size & 1);
    }
    return kAsStored;
}

int ExifOrientation(std::string_view bytes, PictureKind kind) {
    switch (kind) {
    case PictureKind::Jpeg:
        return JpegOrientation(bytes);
    case PictureKind::WebP:
        return WebpOrientation(bytes);
    case PictureKind::None:
    case PictureKind::Gif:
    case PictureKind::Bmp:
    case PictureKind::Png:
    case PictureKind::Heic:
    case PictureKind::Avif:
        break;
    }
    return kAsStored;
}

} // namespace sys
